#pragma once

#include <QDialog>
#include <QSize>

class Button;
class Label;
class LabelBox;
struct SystemInfo;

// Layout SysInfo: the computer, its processor, its memory and its operating system, each in
// a label box. Members in item order; unnamed items are dv___<index>.
class WithSysInfo : public QDialog {
    Q_OBJECT
public:
    explicit WithSysInfo(QWidget* parent = nullptr);

    Label* dv___0 = nullptr;
    Button* ok = nullptr;
    Label* os_k = nullptr;
    Label* dv___3 = nullptr;
    Label* PrMem = nullptr;
    Label* dv___5 = nullptr;
    Label* man = nullptr;
    Label* proc_nr = nullptr;
    Label* prod = nullptr;
    Label* dv___9 = nullptr;
    Label* dv___10 = nullptr;
    Label* dv___11 = nullptr;
    Label* cpu_vend = nullptr;
    Label* cpu_id = nullptr;
    Label* dv___14 = nullptr;
    Label* cpu_a = nullptr;
    LabelBox* dv___16 = nullptr;
    LabelBox* dv___17 = nullptr;
    LabelBox* dv___18 = nullptr;
    Label* dv___19 = nullptr;
    Label* dv___20 = nullptr;
    Label* m_p_free = nullptr;
    Label* m_p = nullptr;
    Label* v_p_free = nullptr;
    Label* v_p = nullptr;
    Label* dv___25 = nullptr;
    Label* dv___26 = nullptr;
    Label* m_ph_free = nullptr;
    Label* dv___28 = nullptr;
    Label* dv___29 = nullptr;
    Label* m_phys = nullptr;
    Label* m_load = nullptr;
    Label* dv___32 = nullptr;
    LabelBox* dv___33 = nullptr;
    Label* os_d = nullptr;
    Label* os_k_a = nullptr;
    Label* os_k_v = nullptr;

    static QSize layoutSize() { return QSize(412, 348); } // layout units
};

// The system information ("Systeminfo", Ctrl+Y): read once from the system-information
// provider when the dialog is built, never refreshed.
class SysInfoDlg : public WithSysInfo {
    Q_OBJECT
public:
    explicit SysInfoDlg(QWidget* parent = nullptr);

    // Runs the dialog modally over `parent` and destroys it when it ends.
    static void ShowSysInfo(QWidget* parent);

private:
    void Fill(const SystemInfo& info);
};

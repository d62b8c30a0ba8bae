/*
 * Shows a read-only dialog with the computer, processor, memory and operating system. WithSysInfo
 * places captions, value labels, group boxes and the Ok button at fixed layout coordinates.
 * SysInfoDlg connects Ok to accept, reads one SystemInfo snapshot from the current provider and
 * writes it into the value labels, and ShowSysInfo runs the dialog modally.
 */
#include "app/SysInfoDlg.h"

#include "core/SystemInfo.h"
#include "ui/Button.h"
#include "ui/Label.h"
#include "ui/LabelBox.h"
#include "ui/LayoutBuilder.h"
#include "ui/ModalRunner.h"

using H = AnchorLayout::H;
using V = AnchorLayout::V;

namespace {
// Whole megabytes, rounded down, from a 64-bit byte count.
QString megabytes(quint64 bytes) {
    // Shifting right by 20 divides by 1,048,576 and drops the remainder: 3,221,225,472 bytes give
    // 3072 MB, 1,572,864 bytes (1.5 MB) give 1 MB, and anything under 1 MB shows as 0 MB.
    return QString::number(bytes >> 20) + QStringLiteral(" MB");
}
} // namespace

// Each item gets an object name (empty for fixed captions), a rectangle {x, y, width, height} in
// layout units within layoutSize(), and optional caption, anchoring and alignment settings. The
// pointers are kept so Fill can set the texts later.
WithSysInfo::WithSysInfo(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SysInfo"));
    // Shared by the memory value labels so their numbers line up at the right edge.
    const ItemSettings right{.align = Qt::AlignRight};
    LayoutBuilder b(this, layoutSize());
    dv___0 = b.add<Label>("", {16, 104, 88, 19}, {.caption = "Hersteller:", .h = H::LeftRight});
    ok = b.add<Button>("ok", {164, 320, 72, 24}, {.caption = "Ok"});
    os_k = b.add<Label>("os_k", {16, 272, 220, 19}, {.v = V::TopBottom});
    dv___3 =
        b.add<Label>("", {148, 232, 176, 19}, {.caption = "Arbeitsspeichernutzung vom Zelvor: "});
    // PrMem is in the same column as v_p and v_p_free but adds LeftRight anchoring to the right
    // alignment.
    PrMem = b.add<Label>("PrMem", {328, 232, 48, 19}, {.h = H::LeftRight, .align = Qt::AlignRight});
    dv___5 = b.add<Label>("", {16, 20, 68, 19}, {.caption = "Hersteller:"});
    man = b.add<Label>("man", {88, 20, 312, 19});
    proc_nr = b.add<Label>("proc_nr", {124, 60, 28, 19}, {.v = V::TopBottom});
    prod = b.add<Label>("prod", {88, 40, 312, 19});
    dv___9 = b.add<Label>("", {16, 40, 68, 19}, {.caption = "Produktname:"});
    dv___10 = b.add<Label>("", {16, 60, 104, 19},
                           {.caption = "Zahl der Prozessoren:", .v = V::TopBottom});
    dv___11 = b.add<Label>("", {16, 124, 88, 19}, {.caption = "Prozessor:"});
    cpu_vend = b.add<Label>("cpu_vend", {104, 104, 296, 19});
    cpu_id = b.add<Label>("cpu_id", {104, 124, 296, 19});
    dv___14 = b.add<Label>("", {16, 144, 88, 19}, {.caption = "Architektur:"});
    cpu_a = b.add<Label>("cpu_a", {104, 144, 296, 19});
    dv___16 = b.add<LabelBox>("", {8, 4, 396, 80}, {.caption = "Rechner"});
    dv___17 = b.add<LabelBox>("", {8, 88, 396, 84}, {.caption = "CPU"});
    dv___18 = b.add<LabelBox>("", {8, 176, 396, 80}, {.caption = "Arbeitspeicher"});
    dv___19 = b.add<Label>("", {256, 212, 64, 19}, {.caption = "Virtuelle frei:"});
    dv___20 = b.add<Label>("", {256, 192, 64, 19}, {.caption = "Virtuelle:"});
    m_p_free = b.add<Label>("m_p_free", {204, 212, 48, 19}, right);
    m_p = b.add<Label>("m_p", {204, 192, 48, 19}, right);
    v_p_free = b.add<Label>("v_p_free", {328, 212, 48, 19}, right);
    v_p = b.add<Label>("v_p", {328, 192, 48, 19}, right);
    dv___25 = b.add<Label>("", {148, 212, 56, 19}, {.caption = "Swap frei:"});
    dv___26 = b.add<Label>("", {148, 192, 56, 19}, {.caption = "Swap:"});
    m_ph_free = b.add<Label>("m_ph_free", {84, 232, 60, 19}, right);
    dv___28 = b.add<Label>("", {16, 232, 68, 19}, {.caption = "Physisch frei:"});
    dv___29 = b.add<Label>("", {16, 212, 48, 19}, {.caption = "Physisch:"});
    m_phys = b.add<Label>("m_phys", {84, 212, 60, 19}, right);
    m_load = b.add<Label>("m_load", {84, 192, 60, 19}, right);
    dv___32 = b.add<Label>("", {16, 192, 48, 19}, {.caption = "Nutzung:"});
    dv___33 =
        b.add<LabelBox>("", {8, 260, 396, 56}, {.caption = "Betriebssystem", .v = V::TopBottom});
    os_d = b.add<Label>("os_d", {16, 292, 220, 19}, {.v = V::TopBottom});
    os_k_a = b.add<Label>("os_k_a", {236, 292, 164, 19}, {.v = V::TopBottom});
    os_k_v = b.add<Label>("os_k_v", {236, 272, 164, 19}, {.v = V::TopBottom});
    b.applySize();
}

SysInfoDlg::SysInfoDlg(QWidget* parent) : WithSysInfo(parent) {
    setWindowTitle(QStringLiteral("System Information"));
    ok->setDefault(true); // Enter
    connect(ok, &Button::action, this, &QDialog::accept);
    // Read once, after the base constructor has created every label that Fill writes to; the
    // dialog shows this snapshot until it closes.
    Fill(SystemInfoProvider::current().read());
}

void SysInfoDlg::Fill(const SystemInfo& info) {
    man->setText(info.manufacturer);
    prod->setText(info.product);
    proc_nr->setText(QString::number(info.processors));

    cpu_vend->setText(info.cpuVendor);
    cpu_id->setText(info.cpuIdentifier);
    cpu_a->setText(info.cpuArchitecture);

    // memoryLoad is printed as given, followed by a percent sign, with no scaling.
    m_load->setText(QString::number(info.memoryLoad) + QStringLiteral(" %"));
    m_phys->setText(megabytes(info.physicalTotal));
    m_ph_free->setText(megabytes(info.physicalFree));
    m_p->setText(megabytes(info.swapTotal));
    m_p_free->setText(megabytes(info.swapFree));
    v_p->setText(megabytes(info.virtualTotal));
    v_p_free->setText(megabytes(info.virtualFree));

    // Printed in kilobytes as given, unlike the byte counts above, which go through megabytes().
    PrMem->setText(QString::number(info.heapUsedKb) + QStringLiteral(" KB"));

    os_k->setText(info.kernel);
    os_k_v->setText(info.kernelVersion);
    os_k_a->setText(info.kernelArchitecture);
    os_d->setText(info.distribution);
}

void SysInfoDlg::ShowSysInfo(QWidget* parent) {
    // The dialog lives on the stack, so it is destroyed when Run returns and this method ends.
    SysInfoDlg dlg(parent);
    ModalRunner::Run(dlg);
}

#pragma once

#include <QLabel>

// A text that the program sets (values, notes, warnings): plain text, left-aligned and
// vertically centred.
//
// A long text whose middle matters least (a file's path) can be set with SetElidedText: it is
// then shortened in the middle to the control's width ("…" in place of the missing part),
// keeping a leading part whole where asked (the words before a path), and the whole text is
// the tool tip while it is shortened. setText ends that mode.
class StaticText : public QLabel {
    Q_OBJECT
public:
    explicit StaticText(QWidget* parent = nullptr);

    // Hides QLabel::setText so that setting a plain text ends the elided mode.
    void setText(const QString& text);
    void SetElidedText(const QString& text, int keepLeading = 0);
    bool ElidesInTheMiddle() const { return m_elideMode; }
    bool IsElided() const { return m_elided; } // shortened in the middle by SetElidedText
    QString FullText() const;                  // the whole text as set

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void elide();

    QString m_full;
    int m_keep = 0;
    bool m_elideMode = false;
    bool m_elided = false;
};

#pragma once

#include <QList>
#include <QSize>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

// The small pop-up window without a title bar that shows the program's picture, its name and
// version and a status line while the database is opened or created. There is one splash in
// the program (GetSplash); ShowSplash and CloseSplash open and close it.
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
    ~Splash() override;

    // Replaces the text of the status line (at first the memory use). The line is repainted
    // when the caller lets pending window events run.
    void SetStatus(const QString& text);
    QString status() const; // the text of the status line

    // The children in creation order: 0 the picture, 1 the title line, 2 the status line,
    // 3 the white background, 4 the dividing line, 5 the caption "Status:".
    const QList<QWidget*>& SplashCtrls() const { return m_ctrls; }

    // "Speichernutzung <n> KB" with the kilobytes that the program's heap uses now.
    static QString MemoryLine();

    // Called with every status text (tests record the sequence).
    static void setObserver(std::function<void(const QString&)> observer);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content; // the area inside the one-pixel border
    QList<QWidget*> m_ctrls;
};

// Builds the splash children into `window` (in `controls`, creation order as above) and returns
// the content size: the picture's width, and its height plus 80.
QSize MakeSplashContent(QWidget* window, QList<QWidget*>& controls);

Splash* GetSplash(); // the one splash, constructed on the first call; never nullptr
void ShowSplash();   // shows it without activating it and lets it be drawn
void CloseSplash();  // closes it when it is open; otherwise does nothing

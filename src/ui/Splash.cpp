/*
 * Keeps one lazily built splash window behind a guarded pointer. GetSplash constructs it and
 * registers its deletion for application shutdown, ShowSplash paints it at once, and CloseSplash
 * hides it. The constructor has MakeSplashContent place labels and coloured rectangles at fixed
 * coordinates into an inner widget, inset by the border that paintEvent draws. SetStatus and
 * status() reach the status line through index 2 of the control list, and SetStatus then hands the
 * text to the observer.
 */
#include "ui/Splash.h"

#include "ui/EventPump.h"
#include "ui/Images.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <malloc.h>

namespace {
std::function<void(const QString&)> g_observer;
// The guard becomes null when the splash is deleted, so GetSplash then builds a new one.
QPointer<Splash> g_splash;

const int kFrame = 1; // the one-pixel border on each side

QFont sansFont(int pixelHeight) {
    QFont font(QStringLiteral("sans-serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    return font;
}

QWidget* makeRect(QWidget* parent, const QColor& colour) {
    auto* rect = new QWidget(parent);
    QPalette pal = rect->palette();
    pal.setColor(QPalette::Window, colour);
    rect->setPalette(pal);
    rect->setAutoFillBackground(true);
    return rect;
}

// All three colour groups, so the text keeps its colour when the window is inactive or disabled.
void setInk(QWidget* w, const QColor& ink) {
    QPalette pal = w->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::WindowText, ink);
    w->setPalette(pal);
}

// Deleting through a null guard does nothing, so a splash that is already gone is harmless.
void destroySplash() {
    delete g_splash.data();
}
} // namespace

QSize MakeSplashContent(QWidget* window, QList<QWidget*>& controls) {
    const QImage logo = Images::logo();
    const int L = logo.width();
    const int H = logo.height();

    auto* picture = new QLabel(window);
    auto* title = new QLabel(window);
    auto* status = new QLabel(window);
    picture->setPixmap(QPixmap::fromImage(logo));
    // Example: a 120×50 logo gives content 120×130 and an inner height of 160, with the status at
    // y 128 and the caption at y 108.
    const QSize content(L, H + 80);
    const int height = content.height() + 30; // the window's inner height

    QWidget* background = makeRect(window, QColor(255, 255, 255));
    background->setGeometry(0, 0, content.width() + 30, height);
    picture->setGeometry(10, 10, L, H);
    QWidget* line = makeRect(window, QColor(0, 0, 128));
    // Spans x 2 to 148 of the 150-pixel-wide background, two pixels short of each side.
    line->setGeometry(2, H + 10, L + 26, 1);

    title->setText(QStringLiteral("Zelvor v. 4.01"));
    title->setGeometry(20, 75, 137, 25);
    title->setFont(sansFont(20));
    setInk(title, QColor(64, 64, 128));

    status->setText(Splash::MemoryLine());
    status->setGeometry(20, height - 20 - 12, 137, 12);
    status->setFont(sansFont(10));

    auto* caption = new QLabel(QStringLiteral("Status:"), window);
    caption->setGeometry(20, height - 40 - 12, 137, 12);
    caption->setFont(sansFont(10));

    // The list order fixes the indexes that SetStatus and status() use; it differs from the
    // stacking order.
    controls = {picture, title, status, background, line, caption};
    // Stacking order from back to front.
    for (QWidget* w :
         {background, static_cast<QWidget*>(picture), line, static_cast<QWidget*>(title),
          static_cast<QWidget*>(status), static_cast<QWidget*>(caption)})
        w->raise();
    return content;
}

Splash::Splash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint),
      m_content(new QWidget(this)) {
    setAttribute(Qt::WA_ShowWithoutActivating);
    const QSize content = MakeSplashContent(m_content, m_ctrls);
    // Continuing the example, inner is 150×160 and the window is 152×162 with the border.
    const QSize inner = content + QSize(30, 30);
    m_content->setGeometry(kFrame, kFrame, inner.width(), inner.height());
    const QSize size = inner + QSize(2 * kFrame, 2 * kFrame);
    setFixedSize(size);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size);
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
}

Splash::~Splash() = default;

void Splash::SetStatus(const QString& text) {
    static_cast<QLabel*>(m_ctrls[2])->setText(text);
    if (g_observer)
        g_observer(text);
}

QString Splash::status() const {
    return static_cast<QLabel*>(m_ctrls[2])->text();
}

QString Splash::MemoryLine() {
    const struct mallinfo2 info = mallinfo2();
    // uordblks counts heap bytes in use and hblkhd bytes in separately mapped blocks; 3,000,000
    // bytes give 2929 KB, truncated.
    const qint64 kb = qint64((info.uordblks + info.hblkhd) / 1024);
    return QStringLiteral("Speichernutzung %1 KB").arg(kb);
}

void Splash::setObserver(std::function<void(const QString&)> observer) {
    g_observer = std::move(observer);
}

void Splash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QColor(64, 64, 64));
    p.setBrush(Qt::NoBrush);
    // The one-pixel pen draws on the outermost pixels; shrinking the rectangle by one keeps its
    // right and bottom edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

Splash* GetSplash() {
    if (!g_splash) {
        g_splash = new Splash;
        // A widget must go before the application object does.
        qAddPostRoutine(destroySplash);
    }
    return g_splash;
}

void ShowSplash() {
    // Drawn before the start-up work goes on.
    EventPump::ShowNow(GetSplash());
}

void CloseSplash() {
    // Before any splash exists this creates none.
    if (g_splash && g_splash->isVisible())
        g_splash->close();
}

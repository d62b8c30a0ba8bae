#include "ui/Splash.h"

namespace {
std::function<void(const QString&)> g_observer;
Splash* g_splash = nullptr;
} // namespace

Splash::Splash(QWidget* parent) : QWidget(parent, Qt::SplashScreen) {}

void Splash::SetStatus(const QString& text) {
    m_status = text;
    if (g_observer)
        g_observer(text);
}

void Splash::setObserver(std::function<void(const QString&)> observer) {
    g_observer = std::move(observer);
}

void ShowSplash() {
    if (!g_splash)
        g_splash = new Splash;
}

void CloseSplash() {
    delete g_splash;
    g_splash = nullptr;
}

Splash* GetSplash() { return g_splash; }

#include "ui/EventPump.h"

#include <QCoreApplication>

namespace {
int g_count = 0;
}

void EventPump::Run() {
    ++g_count;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int EventPump::count() {
    return g_count;
}
void EventPump::resetCount() {
    g_count = 0;
}

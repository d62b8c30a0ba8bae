#include "ui/Prompt.h"

#include "core/AppPaths.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {
Prompt::Backend* g_backend = nullptr;

bool showReal(Prompt::Kind kind, const QString& title, const QString& text) {
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(title);
    QString shown = text;
    if (kind == Prompt::Kind::InformationRich) {
        box.setTextFormat(Qt::RichText);
    } else {
        box.setTextFormat(Qt::PlainText);
        shown.replace("\r\n", "\n");
    }
    box.setText(shown);
    switch (kind) {
    case Prompt::Kind::Exclamation:
        box.setIcon(QMessageBox::Warning);
        box.addButton("OK", QMessageBox::AcceptRole);
        break;
    case Prompt::Kind::Information:
    case Prompt::Kind::InformationRich:
        box.setIcon(QMessageBox::Information);
        box.addButton("OK", QMessageBox::AcceptRole);
        break;
    case Prompt::Kind::OkCancel: {
        box.setIcon(QMessageBox::Question);
        QPushButton* ok = box.addButton("OK", QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton("Abbrechen", QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == ok;
    }
    case Prompt::Kind::YesNo: {
        box.setIcon(QMessageBox::Question);
        QPushButton* ja = box.addButton("Ja", QMessageBox::YesRole);
        QPushButton* nein = box.addButton("Nein", QMessageBox::NoRole);
        box.setDefaultButton(nein);
        box.setEscapeButton(nein);
        box.exec();
        return box.clickedButton() == ja;
    }
    }
    box.exec();
    return true;
}

bool show(Prompt::Kind kind, const QString& text) {
    const QString title = AppPaths::programBaseName();
    if (g_backend)
        return g_backend->show(kind, title, text);
    return showReal(kind, title, text);
}
} // namespace

void Prompt::Exclamation(const QString& text) {
    show(Kind::Exclamation, text);
}
void Prompt::Information(const QString& text) {
    show(Kind::Information, text);
}
bool Prompt::OkCancel(const QString& text) {
    return show(Kind::OkCancel, text);
}
bool Prompt::YesNo(const QString& text) {
    return show(Kind::YesNo, text);
}
void Prompt::InformationRich(const QString& topicText) {
    show(Kind::InformationRich, topicText);
}
void Prompt::setBackend(Backend* backend) {
    g_backend = backend;
}

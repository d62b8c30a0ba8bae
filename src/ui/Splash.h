#pragma once

#include <QString>
#include <QWidget>
#include <functional>

// The splash window shown while the database is opened or created.
class Splash : public QWidget {
    Q_OBJECT
public:
    explicit Splash(QWidget* parent = nullptr);
    void SetStatus(const QString& text);
    QString status() const { return m_status; }

    // Called with every status text (tests record the sequence).
    static void setObserver(std::function<void(const QString&)> observer);

private:
    QString m_status;
};

void ShowSplash();
void CloseSplash();
Splash* GetSplash(); // nullptr when no splash is open

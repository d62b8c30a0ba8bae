#pragma once

#include <QProgressBar>

// A progress bar without a percent text; Set(position, total) moves it.
class ProgressIndicator : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressIndicator(QWidget* parent = nullptr);

    void Set(int position, int total);
};

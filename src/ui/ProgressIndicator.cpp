/*
 * Keeps the bar's range and value valid for any position and total.
 */
#include "ui/ProgressIndicator.h"

#include <algorithm>

ProgressIndicator::ProgressIndicator(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setRange(0, 1);
    setValue(0);
}

void ProgressIndicator::Set(int position, int total) {
    // Totals below 1 become 1.
    total = std::max(total, 1);
    setRange(0, total);
    setValue(std::clamp(position, 0, total));
}

#pragma once

#include <QWidget>

class RichTextView;

// The census summary: the census report over the whole page.
class WithBeZusammenfassung : public QWidget {
public:
    explicit WithBeZusammenfassung(QWidget* parent = nullptr);

    static constexpr int DesignWidth = 768, DesignHeight = 444;

    RichTextView* report = nullptr; // the census report
};

#pragma once

#include "support/TestSeams.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

// What the main window gives a page, for a test that builds the page alone: a new club database
// in a scratch program folder as the start-up makes it, the window the page lies on (`w`), the
// selected club and the census year the page reads through its callbacks, the German formats
// of the start-up, and recorded message boxes. A fixture of a page derives from it, builds the
// page on `w` and runs the page's share of the reload.
class PageHost {
public:
    PageHost();
    ~PageHost();
    PageHost(const PageHost&) = delete;
    PageHost& operator=(const PageHost&) = delete;

    // The callbacks a page is built with.
    std::function<std::optional<int>()> gewaehlt() {
        return [this] { return verein; };
    }
    std::function<int()> erfassungsJahr() {
        return [this] { return jahr; };
    }
    std::function<int()> gesamtVerbandId() {
        return [this] { return gesamtVerband; };
    }

    // The database closed and opened again, and a new window: as when the program ends and
    // starts again. The fixture builds its pages anew afterwards.
    void reopen();

    ScratchProgramDir dir;
    RecordingPrompt prompt;
    std::unique_ptr<QWidget> w;
    std::optional<int> verein; // the club selector's choice; none: nothing selected
    int jahr = 2026;           // the census year in force
    int gesamtVerband = -1;    // the whole-club association row, once the start-up read it

private:
    void open();
};

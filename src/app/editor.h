#pragma once

#include <QStackedLayout>
#include <QWidget>
#include <optional>
#include <string>

#include "profile/platform.h"
#include "state/build_outcome.h"
#include "state/editing_state.h"

namespace kd4 {

class Page;
class TForm1;
class TForm2;
class TForm3;
class TForm4;

// The one top-level window. It holds the four pages, shows exactly one of them at its client size,
// and carries out the toolbar commands: a page switch keeps the window where it is, so the page
// shown next takes the position of the page left.
class Editor : public QWidget {
    Q_OBJECT
public:
    Editor(EditingState& state, Platform& platform);

    EditingState& state() { return state_; }
    Platform& platform() { return platform_; }

    TForm1* Form1;  // fixture page
    TForm2* Form2;  // colour-mix page
    TForm3* Form3;  // Gobo/Show page
    TForm4* Form4;  // CMY page

    Page& currentPage() const;

    // Toolbar commands, started from the page `from`.
    void showFixturePage(Page& from);
    void buildAndShowColourMix(Page& from);
    void buildAndShowCmy(Page& from);
    void buildAndShowGoboShow(Page& from);
    void open();
    // Save and Save Fixture As work on the whole profile and leave the current page on screen.
    void save();
    void saveAs();

    // Shows a message in the error box, when there is one.
    void tell(const std::optional<std::string>& message);

private:
    void switchTo(Page& target);
    void leave(Page& from);
    void refreshAll();

    EditingState& state_;
    Platform& platform_;
    QStackedLayout* stack_;
};

}  // namespace kd4

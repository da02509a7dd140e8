#include "app/editor.h"

#include "cmy/cmy_builder.h"
#include "cmy/cmy_page.h"
#include "colour_mix/colour_mix_builder.h"
#include "colour_mix/colour_mix_page.h"
#include "fixture/fixture_page.h"
#include "gobo_show/gobo_show_builder.h"
#include "gobo_show/gobo_show_page.h"
#include "profile/open_command.h"
#include "profile/save_commands.h"

namespace kd4 {

Editor::Editor(EditingState& state, Platform& platform)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      state_(state),
      platform_(platform) {
    setWindowTitle(QStringLiteral("Brisvane KD4 Profile Creator"));
    stack_ = new QStackedLayout(this);
    stack_->setContentsMargins(0, 0, 0, 0);
    // Created in this order, as the program always has: fixture, colour mix, Gobo/Show, CMY.
    Form1 = new TForm1(*this);
    Form2 = new TForm2(*this);
    Form3 = new TForm3(*this);
    Form4 = new TForm4(*this);
    for (Page* page : {static_cast<Page*>(Form1), static_cast<Page*>(Form2), static_cast<Page*>(Form3),
                       static_cast<Page*>(Form4)})
        stack_->addWidget(page);
    switchTo(*Form1);
}

Page& Editor::currentPage() const {
    return *static_cast<Page*>(stack_->currentWidget());
}

void Editor::switchTo(Page& target) {
    stack_->setCurrentWidget(&target);
    setFixedSize(target.clientSize());
}

void Editor::leave(Page& from) {
    from.resetLook();
}

void Editor::refreshAll() {
    Form1->refresh();
    Form2->refresh();
    Form3->refresh();
    Form4->refresh();
}

void Editor::tell(const std::optional<std::string>& message) {
    if (message) platform_.showError(*message);
}

void Editor::showFixturePage(Page& from) {
    leave(from);
    Form1->refresh();
    switchTo(*Form1);
}

void Editor::buildAndShowColourMix(Page& from) {
    leave(from);
    const BuildOutcome outcome = buildColourMix(state_);
    Form2->refresh();
    tell(outcome.message);
    if (outcome.completed) switchTo(*Form2);
}

void Editor::buildAndShowCmy(Page& from) {
    leave(from);
    const BuildOutcome outcome = buildCmy(state_);
    Form4->refresh();
    tell(outcome.message);
    // The CMY page is shown even when its build stopped.
    switchTo(*Form4);
}

void Editor::buildAndShowGoboShow(Page& from) {
    leave(from);
    const BuildOutcome outcome = buildGoboShow(state_);
    Form3->refresh();
    tell(outcome.message);
    if (outcome.completed) switchTo(*Form3);
}

void Editor::open() {
    // Open builds the table pages without switching: the page on screen stays. A profile read sets
    // the spinner to its count; a cancelled or refused Open changes nothing.
    if (openProfile(state_, platform_)) Form1->spinnerSetFromCode();
    refreshAll();
}

void Editor::save() {
    tell(saveFixture(state_, platform_));
}

void Editor::saveAs() {
    tell(saveFixtureAs(state_, platform_, SaveAsStart::FromButton));
}

}  // namespace kd4

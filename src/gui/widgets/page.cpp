#include "gui/widgets/page.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

#include "gui/widgets/accessibility_events.h"
#include "gui/widgets/caption_font.h"
#include "gui/widgets/page_host.h"
#include "gui/widgets/slot_errors.h"

namespace kd4 {

namespace {

// A toolbar button also takes Enter, as a focused button does in a dialog (a push button outside
// one takes Space only): a refused Save leaves the focus on the button that builds the page it
// asks for.
class ToolbarButton : public QPushButton {
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Once per press: a held key does not build the page again and again.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
            click();
            return;
        }
        QPushButton::keyPressEvent(event);
    }
};

// The caption stays on screen; `spoken` is what a screen reader says for it, in words where the
// caption's dashes and dots would be read out one by one.
QPushButton* makeToolbarButton(QWidget* parent, const char* caption, const char* spoken, int x, int width) {
    auto* button = new ToolbarButton(QString::fromUtf8(caption), parent);
    button->setGeometry(x, 16, width, 33);
    button->setAccessibleName(QString::fromUtf8(spoken));
    return button;
}

}  // namespace

Page::Page(PageHost& host, PageKind kind, QSize clientSize)
    : QWidget(nullptr), host_(host), kind_(kind), clientSize_(clientSize) {
    setFixedSize(clientSize);
    QFont pageFont = font();
    pageFont.setPixelSize(11);
    setFont(pageFont);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    toolbar = new QGroupBox(this);
    toolbar->setGeometry(8, 0, 985, 65);
    // The buttons take their captions' face from the box, which shows no text of its own.
    toolbar->setFont(captionFont(toolbar->font()));

    // The fixture page's last two buttons are laid out a little differently from the others'.
    const bool fixture = kind == PageKind::Fixture;
    fixtureButton = makeToolbarButton(toolbar, "Fixture Properties ", "Fixture Properties", 16, 137);
    colourMixButton = makeToolbarButton(toolbar, "RGBWAU", "RGBWAU", 176, 105);
    cmyButton = makeToolbarButton(toolbar, "CMY-Color_W", "CMY and colour wheel", 304, 105);
    goboShowButton = makeToolbarButton(toolbar, "Gobo--Show", "Gobo and show", 432, 105);
    openButton = makeToolbarButton(toolbar, "Open . . .", "Open", 560, 105);
    saveButton = makeToolbarButton(toolbar, "Save", "Save", 688, fixture ? 105 : 113);
    saveAsButton = makeToolbarButton(toolbar, "Save Fixture As ", "Save Fixture As", fixture ? 816 : 824,
                                     fixture ? 153 : 145);

    connect(fixtureButton, &QPushButton::clicked, this, &Page::onFixtureClicked);
    connect(colourMixButton, &QPushButton::clicked, this, &Page::onColourMixClicked);
    connect(cmyButton, &QPushButton::clicked, this, &Page::onCmyClicked);
    connect(goboShowButton, &QPushButton::clicked, this, &Page::onGoboShowClicked);
    connect(openButton, &QPushButton::clicked, this, &Page::onOpenClicked);
    connect(saveButton, &QPushButton::clicked, this, &Page::onSaveClicked);
    connect(saveAsButton, &QPushButton::clicked, this, &Page::onSaveAsClicked);
    ownButton()->setEnabled(false);
    toolbar->setAccessibleName(QStringLiteral("Toolbar"));
    // Every page shows the same window title; a screen reader tells them apart by this.
    setAccessibleName(ownButton()->accessibleName());

    // The usual shortcuts for the file commands, on every page.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &Page::onOpenClicked);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &Page::onSaveClicked);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this), &QShortcut::activated, this,
            &Page::onSaveAsClicked);
}

QString Page::name() const {
    switch (kind_) {
        case PageKind::Fixture:
            return tr("Fixture page");
        case PageKind::ColourMix:
            return tr("RGBWAU page");
        case PageKind::GoboShow:
            return tr("Gobo/Show page");
        case PageKind::Cmy:
            return tr("CMY-Color_W page");
    }
    return {};
}

QPushButton* Page::ownButton() const {
    return buttonShowing(kind_);
}

QPushButton* Page::buttonShowing(PageKind kind) const {
    switch (kind) {
        case PageKind::Fixture:
            return fixtureButton;
        case PageKind::ColourMix:
            return colourMixButton;
        case PageKind::GoboShow:
            return goboShowButton;
        case PageKind::Cmy:
            return cmyButton;
    }
    return fixtureButton;
}

void Page::focusToolbar() {
    for (QPushButton* button : toolbar->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
        if (button->isEnabled()) {
            button->setFocus(Qt::TabFocusReason);
            return;
        }
}

void Page::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    accessibility::announce(*this, name());
}

void Page::onFixtureClicked() {
    reportingErrors(host_, [this] { host_.showFixturePage(*this); });
}
void Page::onColourMixClicked() {
    reportingErrors(host_, [this] { host_.buildAndShowColourMix(*this); });
}
void Page::onCmyClicked() {
    reportingErrors(host_, [this] { host_.buildAndShowCmy(*this); });
}
void Page::onGoboShowClicked() {
    reportingErrors(host_, [this] { host_.buildAndShowGoboShow(*this); });
}
void Page::onOpenClicked() {
    reportingErrors(host_, [this] { host_.open(); });
}
void Page::onSaveClicked() {
    reportingErrors(host_, [this] { host_.save(); });
}
void Page::onSaveAsClicked() {
    reportingErrors(host_, [this] { host_.saveAs(); });
}

}  // namespace kd4

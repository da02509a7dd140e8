#include "gui/widgets/page.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>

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

QPushButton* makeToolbarButton(QWidget* parent, const char* caption, int x, int width) {
    auto* button = new ToolbarButton(QString::fromUtf8(caption), parent);
    button->setGeometry(x, 16, width, 33);
    return button;
}

}  // namespace

Page::Page(PageHost& host, Kind kind, QSize clientSize)
    : QWidget(nullptr), host_(host), kind_(kind), clientSize_(clientSize) {
    setFixedSize(clientSize);
    QFont pageFont = font();
    pageFont.setPixelSize(11);
    setFont(pageFont);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    GroupBox3 = new QGroupBox(this);
    GroupBox3->setGeometry(8, 0, 985, 65);
    // The buttons take their captions' face from the box, which shows no text of its own.
    GroupBox3->setFont(captionFont(GroupBox3->font()));

    // The fixture page's last two buttons are laid out a little differently from the others'.
    const bool fixture = kind == Kind::Fixture;
    Button6 = makeToolbarButton(GroupBox3, "Fixture Properties ", 16, 137);
    Button3 = makeToolbarButton(GroupBox3, "RGBWAU", 176, 105);
    Button5 = makeToolbarButton(GroupBox3, "CMY-Color_W", 304, 105);
    Button4 = makeToolbarButton(GroupBox3, "Gobo--Show", 432, 105);
    Button1 = makeToolbarButton(GroupBox3, "Open . . .", 560, 105);
    Button7 = makeToolbarButton(GroupBox3, "Save", 688, fixture ? 105 : 113);
    Button2 = makeToolbarButton(GroupBox3, "Save Fixture As ", fixture ? 816 : 824, fixture ? 153 : 145);

    connect(Button6, &QPushButton::clicked, this, &Page::Button6Click);
    connect(Button3, &QPushButton::clicked, this, &Page::Button3Click);
    connect(Button5, &QPushButton::clicked, this, &Page::Button5Click);
    connect(Button4, &QPushButton::clicked, this, &Page::Button4Click);
    connect(Button1, &QPushButton::clicked, this, &Page::Button1Click);
    connect(Button7, &QPushButton::clicked, this, &Page::Button7Click);
    connect(Button2, &QPushButton::clicked, this, &Page::Button2Click);
    ownButton()->setEnabled(false);
    GroupBox3->setAccessibleName(QStringLiteral("Toolbar"));
    // Every page shows the same window title; a screen reader tells them apart by this.
    setAccessibleName(ownButton()->text().trimmed());

    // The usual shortcuts for the file commands, on every page.
    connect(new QShortcut(QKeySequence::Open, this), &QShortcut::activated, this, &Page::Button1Click);
    connect(new QShortcut(QKeySequence::Save, this), &QShortcut::activated, this, &Page::Button7Click);
    connect(new QShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), this), &QShortcut::activated, this,
            &Page::Button2Click);
}

QPushButton* Page::ownButton() const {
    return buttonShowing(kind_);
}

QPushButton* Page::buttonShowing(Kind kind) const {
    switch (kind) {
        case Kind::Fixture:
            return Button6;
        case Kind::ColourMix:
            return Button3;
        case Kind::GoboShow:
            return Button4;
        case Kind::Cmy:
            return Button5;
    }
    return Button6;
}

void Page::Button6Click() {
    reportingErrors(host_, [this] { host_.showFixturePage(*this); });
}
void Page::Button3Click() {
    reportingErrors(host_, [this] { host_.buildAndShowColourMix(*this); });
}
void Page::Button5Click() {
    reportingErrors(host_, [this] { host_.buildAndShowCmy(*this); });
}
void Page::Button4Click() {
    reportingErrors(host_, [this] { host_.buildAndShowGoboShow(*this); });
}
void Page::Button1Click() {
    reportingErrors(host_, [this] { host_.open(); });
}
void Page::Button7Click() {
    reportingErrors(host_, [this] { host_.save(); });
}
void Page::Button2Click() {
    reportingErrors(host_, [this] { host_.saveAs(); });
}

}  // namespace kd4

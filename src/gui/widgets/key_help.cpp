/*
 * Shows and hides a small window that lists the editor's keys, opened by the help shortcut of the
 * window it is given. The list is kept as a table of sections in helpText(), which turns it into
 * HTML. The first toggle() builds the window and sizes it to that text; later calls reuse it, so a
 * change to the table needs no change to the layout.
 */
#include "gui/widgets/key_help.h"

#include <cmath>

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace kd4 {

namespace {

struct KeyRow {
    const char* keys;
    const char* does;
};

// Sections of the list: a heading, then its rows.
struct KeySection {
    const char* heading;
    // An initializer_list does not own its rows, so a section must not outlive the list it is
    // written in; helpText() copies everything into a QString before it returns.
    std::initializer_list<KeyRow> rows;
};

QString helpText() {
    const std::initializer_list<KeySection> sections = {
        {"Every page",
         {{"F1", "Shows or closes this list"},
          {"Ctrl+Z", "Undoes the last change, on the page where it was made"},
          {"Ctrl+Shift+Z, Ctrl+Y", "Redoes the change undone last"},
          {"Ctrl+O", "Open . . ."},
          {"Ctrl+S", "Save"},
          {"Ctrl+Shift+S", "Save Fixture As"},
          {"Ctrl+L", "Live output: the fixture shows the profile as it is edited, through OLA"},
          {"Ctrl+Shift+O",
           "Fixture library: finds a QLC+ fixture definition by its maker, model or type and imports it"}}},
        {"Fixture page",
         {{"Up, Down, Home, End",
           "Move a trait selector's choice; Enter, or leaving the selector, applies it"},
          {"Escape", "Takes back a trait choice not yet applied"},
          {"Alt+Down", "Opens a trait selector's list; Enter there applies the trait"},
          {"Enter", "In Number of Channels: applies the count typed"},
          {"Up, Down", "In Number of Channels: one channel more or less"}}},
        {"Table pages",
         {{"Tab, Shift+Tab", "The next or the previous cell in use"},
          {"F6, Ctrl+Tab", "Leaves the grid for the toolbar"},
          {"Up, Down", "The cell above or below"},
          {"Left, Right", "The cell beside, once the cursor is at the end of the text"},
          {"Shift+click, Shift+arrows, drag", "Select a rectangle of cells"},
          {"Escape", "Ends the selection"},
          {"Ctrl+C", "Copies the cells selected, or the cell alone, as tab-separated lines"},
          {"Ctrl+V",
           "Pastes a block from a spreadsheet from the cell (or the selection's top left): lines go down, "
           "tab-separated values across; a header row is skipped, an empty line leaves its step"},
          {"Right click", "Copy and Paste, as Ctrl+C and Ctrl+V"}}},
        {"Files",
         {{"Drop a file onto the window", "Opens a profile (.LDF) or imports a fixture definition (.qxf)"},
          {"kd4-profile-creator FILE", "Opens or imports FILE at start"}}},
    };
    QString html = QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\">");
    // Headings go into the HTML as they are, while keys and descriptions are escaped, so a row may
    // hold characters such as < or &. Both row texts go into one arg() call, which fills %1 and %2
    // in a single pass: a "%2" inside a key's text would not be replaced.
    for (const KeySection& section : sections) {
        html += QStringLiteral("<tr><td colspan=\"2\"><b>%1</b></td></tr>")
                    .arg(QString::fromUtf8(section.heading));
        for (const KeyRow& row : section.rows)
            html += QStringLiteral("<tr><td style=\"white-space:nowrap\">%1</td><td>%2</td></tr>")
                        .arg(QString::fromUtf8(row.keys).toHtmlEscaped(),
                             QString::fromUtf8(row.does).toHtmlEscaped());
    }
    return html + QStringLiteral("</table>");
}

// The list's own window: F1 or Escape in it closes it.
class KeyHelpWindow : public QWidget {
public:
    explicit KeyHelpWindow(QWidget& owner) : QWidget(&owner, Qt::Tool) {}

protected:
    // Receives the keys that the text inside leaves unhandled.
    void keyPressEvent(QKeyEvent* event) override {
        if (event->matches(QKeySequence::HelpContents) || event->key() == Qt::Key_Escape)
            close();
        else
            QWidget::keyPressEvent(event);
    }
};

}  // namespace

// The window is the parent of both this object and the shortcut, so they go when it goes.
KeyHelp::KeyHelp(QWidget& window) : QObject(&window), window_(window) {
    connect(new QShortcut(QKeySequence::HelpContents, &window), &QShortcut::activated, this,
            &KeyHelp::toggle);
}

void KeyHelp::toggle() {
    if (!help_) {
        // A tool window of the main window: it stays above it, goes with it and never blocks it.
        help_ = new KeyHelpWindow(window_);
        help_->setWindowTitle(QStringLiteral("Keys"));
        auto* layout = new QVBoxLayout(help_);
        // A read-only text with a cursor, which the keyboard goes into: a screen reader reads it line
        // by line, where it reads a label (or a browser's page) in one breath.
        auto* text = new QTextEdit(help_);
        text->setHtml(helpText());
        text->setReadOnly(true);
        text->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        text->setAccessibleName(QStringLiteral("Keys"));
        text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Focus given to the window lands in the text, where the reading cursor is.
        help_->setFocusProxy(text);
        // Wrapped at a fixed width, and as high as the wrapped text, so that no row is cut.
        constexpr int kTextWidth = 540;
        // The order matters: the height is known once the HTML is set and wrapped at its width.
        // The frame is added on both sides so that the visible area stays 540 wide and wraps just
        // as measured; with a frame of 1, the box is 542 wide. The height is rounded up, as a
        // fraction lost would cut the last row.
        text->document()->setTextWidth(kTextWidth);
        const int frame = 2 * text->frameWidth();
        text->setFixedSize(kTextWidth + frame,
                           static_cast<int>(std::ceil(text->document()->size().height())) + frame);
        layout->addWidget(text);
        // Ties the window to the size its layout asks for, so it cannot be resized away from the
        // fitted text.
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    // A visible list is closed even when another window has the focus; closing hides it, and the
    // next call shows the same window again.
    if (help_->isVisible()) {
        help_->close();
        return;
    }
    help_->show();
    help_->raise();
    help_->activateWindow();
    // Showing and activating come first, so that the focus goes to a window that is already up.
    help_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace kd4

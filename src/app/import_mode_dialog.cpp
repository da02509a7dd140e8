#include "app/import_mode_dialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

#include "import/definition_modes.h"

namespace kd4 {

namespace {

constexpr int kModeRole = Qt::UserRole;

// Whether the mode's name says its channel count already: the number, on its own, before a word
// for channels ("18 Channel", "18ch", "Mode 2 (18-CH)").
bool nameSaysCount(const DefinitionMode& mode) {
    const QRegularExpression count(QStringLiteral("(?<![0-9])%1\\s*[-_]?\\s*ch").arg(mode.channels.size()),
                                   QRegularExpression::CaseInsensitiveOption);
    return mode.name.contains(count);
}

QString itemText(const DefinitionMode& mode) {
    const std::size_t channels = mode.channels.size();
    QStringList notes;
    if (!nameSaysCount(mode))
        notes << QStringLiteral("%1 %2").arg(channels).arg(channels == 1 ? u"channel" : u"channels");
    if (!modeFits(mode)) notes << QStringLiteral("not available");
    if (notes.isEmpty()) return mode.name;
    return QStringLiteral("%1 (%2)").arg(mode.name, notes.join(QStringLiteral(", ")));
}

// Room beside the title for the buttons and the icon that a window manager puts into the title bar.
constexpr int kTitleBarButtons = 160;

}  // namespace

ImportModeDialog::ImportModeDialog(const Definition& definition, std::size_t proposed, QWidget* parent)
    : QDialog(parent), modes_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Import %1 %2").arg(definition.manufacturer, definition.model));
    auto* layout = new QVBoxLayout(this);
    auto* caption = new QLabel(QStringLiteral("Choose the mode to import:"), this);
    caption->setBuddy(modes_);
    // Qt's lists take no name from their caption.
    modes_->setAccessibleName(QStringLiteral("Mode to import"));
    layout->addWidget(caption);
    for (std::size_t i = 0; i < definition.modes.size(); ++i) {
        auto* item = new QListWidgetItem(itemText(definition.modes[i]), modes_);
        item->setData(kModeRole, static_cast<qulonglong>(i));
        // A mode that does not fit stays in the list, so the user sees why it cannot be taken.
        if (!modeFits(definition.modes[i]))
            item->setFlags(item->flags() & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable));
    }
    modes_->setCurrentRow(static_cast<int>(proposed));
    // Every name and count in full, with room for a vertical scroll bar, but never wider than the
    // screen: a longer one is cut, and the list scrolls sideways.
    const int fullWidth = modes_->sizeHintForColumn(0) + 2 * modes_->frameWidth() +
                          modes_->verticalScrollBar()->sizeHint().width();
    const QScreen* screen = parent ? parent->screen() : this->screen();
    const int mostWidth = screen->availableGeometry().width() * 9 / 10;
    modes_->setMinimumWidth(std::min(fullWidth, mostWidth));
    layout->addWidget(modes_);
    // The title in full ("Import Elation Proteus Hybrid"): the title bar's face is the window
    // manager's, often bolder than the dialog's, so the width allows for a wider one.
    QFont titleFont = font();
    titleFont.setBold(true);
    const int titleWidth =
        QFontMetrics(titleFont).horizontalAdvance(windowTitle()) * 6 / 5 + kTitleBarButtons;
    setMinimumWidth(std::min(titleWidth, mostWidth));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(modes_, &QListWidget::itemActivated, this, &QDialog::accept);
    connect(modes_, &QListWidget::currentItemChanged, this, [buttons](QListWidgetItem* current) {
        buttons->button(QDialogButtonBox::Ok)->setEnabled(current != nullptr);
    });
}

void ImportModeDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Centred on the window's frame as it stands now, kept on its screen.
    const QWidget* window = parentWidget() ? parentWidget()->window() : nullptr;
    if (!window) return;
    QRect frame = frameGeometry();
    frame.moveCenter(window->frameGeometry().center());
    const QRect screen = window->screen()->availableGeometry();
    // QRect's right and bottom are the last pixel inside: the last left that fits adds one.
    frame.moveLeft(
        std::clamp(frame.left(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())));
    frame.moveTop(
        std::clamp(frame.top(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    move(frame.topLeft());
}

std::optional<std::size_t> ImportModeDialog::chosenMode() const {
    const QListWidgetItem* item = modes_->currentItem();
    if (!item) return std::nullopt;
    return static_cast<std::size_t>(item->data(kModeRole).toULongLong());
}

std::optional<std::size_t> ImportModeDialog::ask(const Definition& definition, std::size_t proposed,
                                                 QWidget* parent) {
    ImportModeDialog dialog(definition, proposed, parent);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosenMode();
}

}  // namespace kd4

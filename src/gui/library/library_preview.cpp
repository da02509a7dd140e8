/*
 * Turns a library entry into a preview of the profile an import would make. show() reads and
 * parses the file, fills the mode list with the modes that fit and keeps the definition;
 * showMode() converts it in the chosen mode and fills the channel list. Where no definition can be
 * shown, clear() empties everything below the title and puts the reason in its place. chosenMode()
 * depends on definition_ and the mode list being changed together.
 */
#include "gui/library/library_preview.h"

#include <utility>

#include <QFormLayout>
#include <QHeaderView>
#include <QStringList>
#include <QVBoxLayout>

#include "core/fixture/trait_catalogue.h"
#include "import/definition_conversion.h"
#include "import/definition_modes.h"
#include "import/definition_reader.h"
#include "qt_core/gbk.h"
#include "qt_core/platform_files.h"

namespace kd4 {

LibraryPreview::LibraryPreview(QWidget* parent) : QWidget(parent) {
    title = new QLabel(this);
    title->setWordWrap(true);
    title->setTextFormat(Qt::PlainText);
    modeList = new QComboBox(this);
    modeList->setAccessibleName(QStringLiteral("Mode to import"));
    channels = new QTreeWidget(this);
    channels->setRootIsDecorated(false);
    channels->setHeaderLabels({QStringLiteral("Channel"), QStringLiteral("Trait"), QStringLiteral("Label"),
                               QStringLiteral("Default")});
    channels->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    channels->setAccessibleName(QStringLiteral("Channels of the profile"));
    looks = new QLabel(this);
    looks->setWordWrap(true);
    looks->setTextFormat(Qt::PlainText);
    looks->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* mode = new QFormLayout;
    mode->addRow(QStringLiteral("&Mode:"), modeList);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(title);
    layout->addLayout(mode);
    layout->addWidget(channels, 1);
    layout->addWidget(looks);
    connect(modeList, &QComboBox::currentIndexChanged, this, [this] { showMode(); });
    clear({});
}

void LibraryPreview::clear(const QString& why) {
    definition_.reset();
    // Emptying the list changes its current index, which would otherwise run showMode() halfway
    // through the clearing.
    const QSignalBlocker quiet(modeList);
    modeList->clear();
    modeList->setEnabled(false);
    channels->clear();
    looks->setText(why);
}

void LibraryPreview::show(const LibraryEntry* entry) {
    // Set before the file is read, and clear() leaves it alone, so a refusal stands under the name
    // of its definition.
    title->setText(entry ? nameText(*entry) : QString());
    if (!entry) return clear({});
    const Result<std::string> read = readWholeFile(entry->path.toStdString());
    if (!read) return clear(QString::fromStdString(read.message()));
    auto parsed = readDefinition(QByteArray::fromStdString(*read));
    if (!parsed)
        return clear(QStringLiteral("Line %1: %2").arg(parsed.refusal().line).arg(parsed.refusal().what));
    const Definition& definition = parsed.value();
    // Worked out before the parsed definition is moved into definition_; the reference above is
    // not used after that move.
    const std::optional<std::size_t> proposed = proposedMode(definition);
    if (!proposed) return clear(noFittingModeReason());
    // Comes before the new definition is stored, because clear() drops definition_.
    clear({});
    definition_ = std::move(parsed).value();
    // Adding the first item already makes it current, so without the blocker showMode() would run
    // for a mode that may not be the proposed one.
    const QSignalBlocker quiet(modeList);
    for (std::size_t i = 0; i < definition_->modes.size(); ++i) {
        const DefinitionMode& mode = definition_->modes[i];
        // Modes that do not fit are left out, so a row is not a mode's index; the index travels as
        // the item's data. With modes 0, 1 and 2 where 1 does not fit, mode 2 is in row 1 and
        // carries 2.
        if (!modeFits(mode)) continue;
        modeList->addItem(
            QStringLiteral("%1 (%2 channels)").arg(mode.name, QString::number(mode.channels.size())),
            QVariant::fromValue(i));
        if (i == *proposed) modeList->setCurrentIndex(modeList->count() - 1);
    }
    // A single fitting mode leaves nothing to choose.
    modeList->setEnabled(modeList->count() > 1);
    // Called by hand, as the list's signal is blocked here.
    showMode();
}

std::optional<std::size_t> LibraryPreview::chosenMode() const {
    if (!definition_ || modeList->currentIndex() < 0) return std::nullopt;
    return modeList->currentData().value<std::size_t>();
}

void LibraryPreview::showMode() {
    channels->clear();
    const std::optional<std::size_t> mode = chosenMode();
    if (!mode) return;
    const auto conversion = convertDefinition(*definition_, *mode);
    // The channel list is already empty by now, so a refusal does not stand beside another mode's
    // channels.
    if (!conversion) return looks->setText(conversion.refusal());
    const ConvertedProfile& converted = conversion.value();
    QList<QTreeWidgetItem*> rows;
    for (std::size_t i = 0; i < converted.profile.channels.size(); ++i) {
        const ProfileChannel& channel = converted.profile.channels[i];
        // The trait's value is the index into kTraits, so the two must keep the same order.
        const std::string_view trait = kTraits[static_cast<std::size_t>(channel.trait)].itemText;
        // Channels are numbered from 1. The trait's text is UTF-8 and the label GBK, so each has
        // its own conversion.
        rows << new QTreeWidgetItem(QStringList{
            QString::number(i + 1), QString::fromUtf8(trait.data(), static_cast<qsizetype>(trait.size())),
            fromGbk(channel.label), QString::number(channel.defaultValue)});
    }
    channels->addTopLevelItems(rows);
    QStringList lines;
    for (const QString& look : converted.looks)
        lines << QStringLiteral("needs a look: ") + look;
    looks->setText(lines.join(u'\n'));
}

}  // namespace kd4

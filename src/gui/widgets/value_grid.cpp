#include "gui/widgets/value_grid.h"

#include <algorithm>

#include <QClipboard>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStaticText>

#include "core/state/captions.h"
#include "core/state/cell_rules.h"
#include "gui/widgets/accessibility_events.h"
#include "gui/widgets/rule_descriptions.h"
#include "gui/widgets/system_colours.h"
#include "gui/widgets/text_validators.h"
#include "gui/widgets/value_grid_accessible.h"

namespace kd4 {

namespace {

constexpr int kHeaderTop = 80;
constexpr int kHeaderHeight = 33;
constexpr int kRowPitch = 24;
constexpr int kRowWidth = 25;
constexpr int kRowHeight = 21;
constexpr int kTitlePixels = 19;
constexpr int kTextMargin = 3;  // border and inner margin, as the line edit over a cell has them
constexpr int kFocusFrame = 1;  // how far the current cell's focus frame reaches out of the cell

constexpr QRgb kText = 0xFF000000;

// Two solid fills: much cheaper than stroking a one-pixel outline around every box.
void paintBox(QPainter& painter, const QRect& box, QRgb fill) {
    painter.fillRect(box, QColor(kBoxFrame));
    painter.fillRect(box.adjusted(1, 1, -1, -1), QColor(fill));
}

bool contains(const CellRect& rect, std::size_t column, std::size_t step) {
    return column >= rect.firstColumn && column <= rect.lastColumn && step >= rect.firstStep &&
           step <= rect.lastStep;
}

}  // namespace

QStringList groupLabels(QStringView letters, int groups) {
    QStringList labels;
    for (int group = 1; group <= groups; ++group)
        for (QChar letter : letters)
            labels << QString(letter) + QStringLiteral("---") + QString::number(group);
    return labels;
}

QStringList numberedLabels(QStringView prefix, int count) {
    QStringList labels;
    for (int n = 1; n <= count; ++n)
        labels << prefix.toString() + QString::number(n);
    return labels;
}

ValueGrid::ValueGrid(QWidget* page, GridLayout layout, QStringList columnLabels, std::span<const Cell> cells,
                     std::span<const ColumnHeader> headers)
    : QWidget(page),
      steps_(layout.steps),
      labels_(std::move(columnLabels)),
      cells_(cells),
      headers_(headers),
      title_(std::move(layout.title)),
      shownCells_(cells.begin(), cells.end()),
      shownHeaders_(headers.begin(), headers.end()) {
    // Page geometry first; the widget then covers exactly the boxes it paints.
    QRect bounds;
    if (!title_.isEmpty()) titleRect_ = QRect(layout.rowLeft, kHeaderTop, layout.titleWidth, kHeaderHeight);
    bounds |= titleRect_;
    for (int left : layout.headerLefts)
        headerRects_.emplace_back(left, kHeaderTop, layout.headerWidth, kHeaderHeight);
    for (int step = 0; step < steps_; ++step)
        rowRects_.emplace_back(layout.rowLeft, layout.firstRowTop + kRowPitch * step, kRowWidth, kRowHeight);
    for (const QRect& header : headerRects_)
        for (const QRect& row : rowRects_)
            cellRects_.emplace_back(header.left(), row.top(), header.width(), row.height());
    for (const auto* boxes : {&headerRects_, &rowRects_})
        for (const QRect& box : *boxes)
            bounds |= box;
    for (const QRect& box : cellRects_)
        bounds |= box.adjusted(-kFocusFrame, -kFocusFrame, kFocusFrame, kFocusFrame);
    const QPoint origin = bounds.topLeft();
    titleRect_.translate(-origin);
    for (auto* boxes : {&headerRects_, &rowRects_, &cellRects_})
        for (QRect& box : *boxes)
            box.translate(-origin);
    setGeometry(bounds);

    // Focus comes from a click on a header or row number (mousePressEvent) or from Tab, never
    // from a click on an idle cell.
    setFocusPolicy(Qt::TabFocus);
    // Every pixel is painted here, so the page need not paint its background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    takeFont();
    grid_accessibility::install();
}

void ValueGrid::takeFont() {
    headerFont_ = font();
    headerFont_.setStretch(QFont::SemiCondensed);
    cellTexts_.clear();
    headerTexts_.clear();
}

void ValueGrid::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) takeFont();
    QWidget::changeEvent(event);
}

QString ValueGrid::captionText(int column) const {
    const int channel = headers_[static_cast<std::size_t>(column)].channel;
    const std::string_view caption = channel >= 0 && channel < static_cast<int>(kChannelCaptions.size())
                                         ? kChannelCaptions[static_cast<std::size_t>(channel)]
                                         : kChannelCaptions[0];
    return QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size()));
}

QString ValueGrid::headerText(int column) const {
    return captionText(column) + QLatin1Char('\n') + columnLabel(column);
}

const QStaticText& ValueGrid::shapedText(const QString& text, TextCache& cache, const QFont& font) {
    auto found = cache.find(text);
    if (found == cache.end()) {
        QStaticText shaped(text);
        shaped.setTextFormat(Qt::PlainText);
        shaped.prepare(QTransform(), font);
        found = cache.insert(text, shaped);
    }
    return *found;
}

QString ValueGrid::cellText(std::size_t cell) const {
    const std::string& text = cells_[cell].text;
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void ValueGrid::refresh() {
    // One update over everything that changed: a build or a reset changes hundreds of cells, and
    // an update per cell costs more than painting them.
    QRect changed;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        if (cells_[i] == shownCells_[i]) continue;
        grid_accessibility::announceCellChange(*this, static_cast<int>(i), shownCells_[i]);
        shownCells_[i] = cells_[i];
        changed |= cellRects_[i];
    }
    for (std::size_t c = 0; c < headers_.size(); ++c) {
        if (headers_[c] == shownHeaders_[c]) continue;
        shownHeaders_[c] = headers_[c];
        grid_accessibility::announceHeaderChange(*this, static_cast<int>(c));
        changed |= headerRects_[c];
    }
    if (!changed.isNull()) update(changed);
    if (current_ < 0) return;
    const auto cell = static_cast<std::size_t>(current_);
    if (!cells_[cell].inUse) {
        closeEditor();
        return;
    }
    grid_accessibility::nameEditor(*editor_, *this, current_);
    const QString text = cellText(cell);
    if (editor_->text() == text) return;
    // A cleared cell that keeps "0" holds it selected, so that the digits typed next replace it
    // instead of following it.
    const bool cleared = editor_->text().isEmpty();
    editor_->setText(text);
    if (cleared) editor_->selectAll();
}

void ValueGrid::paintEvent(QPaintEvent* event) {
    const QRect dirty = event->rect();
    QPainter painter(this);
    painter.fillRect(dirty, QColor(kButtonHighlight));
    painter.setPen(QColor(kBoxFrame));

    const QFontMetrics metrics(font());
    // The top of a line of text centred in a row-high box.
    const int rowTextTop = (kRowHeight - metrics.height()) / 2;

    if (titleRect_.intersects(dirty)) {
        paintBox(painter, titleRect_, kActiveCaptionGradient);
        painter.save();
        QFont titleFont = font();
        titleFont.setPixelSize(kTitlePixels);
        painter.setFont(titleFont);
        painter.setPen(QColor(kDisabledText));
        painter.drawText(titleRect_.adjusted(kTextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, title_);
        painter.restore();
    }

    if (std::any_of(headerRects_.begin(), headerRects_.end(),
                    [&](const QRect& box) { return box.intersects(dirty); })) {
        const int lineSpacing = QFontMetrics(headerFont_).lineSpacing();
        for (std::size_t c = 0; c < headerRects_.size(); ++c) {
            const QRect& box = headerRects_[c];
            if (!box.intersects(dirty)) continue;
            paintBox(painter, box, headers_[c].inUse ? kLime : kActiveCaptionGradient);
            painter.setPen(QColor(kText));
            const QPoint text = box.topLeft() + QPoint(kTextMargin, 2);
            painter.drawStaticText(text,
                                   shapedText(captionText(static_cast<int>(c)), headerTexts_, headerFont_));
            painter.drawStaticText(text + QPoint(0, lineSpacing),
                                   shapedText(labels_.value(static_cast<int>(c)), headerTexts_, headerFont_));
        }
    }

    painter.setPen(QColor(kText));
    for (std::size_t s = 0; s < rowRects_.size(); ++s) {
        const QRect& box = rowRects_[s];
        if (!box.intersects(dirty)) continue;
        paintBox(painter, box, kActiveCaptionGradient);
        painter.drawStaticText(box.left() + kTextMargin, box.top() + rowTextTop,
                               shapedText(QString::number(s + 1), cellTexts_, font()));
    }

    for (std::size_t i = 0; i < cellRects_.size(); ++i) {
        const QRect& box = cellRects_[i];
        if (!box.intersects(dirty)) continue;
        const Cell& cell = cells_[i];
        const bool selected = isSelected(i);
        paintBox(painter, box,
                 selected ? (cell.inUse ? kSelectedCell : kSelectedIdleCell)
                          : (cell.inUse ? kButtonHighlight : kInactiveCaptionGradient));
        if (cell.text.empty()) continue;
        painter.setPen(QColor(!cell.inUse ? kDisabledText : selected ? kSelectedText : kText));
        painter.drawStaticText(box.left() + kTextMargin, box.top() + rowTextTop,
                               shapedText(cellText(i), cellTexts_, font()));
    }

    if (cellHasFocus() && focusFrameRect(current_).intersects(dirty)) {
        // The highlight the style frames a focused box with, one pixel round the cell's own frame.
        const QRect frame = focusFrameRect(current_);
        const QColor colour = palette().color(QPalette::Highlight).darker(125);
        const int width = 2 * kFocusFrame;
        painter.fillRect(frame.left(), frame.top(), frame.width(), width, colour);
        painter.fillRect(frame.left(), frame.bottom() - width + 1, frame.width(), width, colour);
        painter.fillRect(frame.left(), frame.top(), width, frame.height(), colour);
        painter.fillRect(frame.right() - width + 1, frame.top(), width, frame.height(), colour);
    }

    if (hasFocus() && focusBox_.intersects(dirty)) {
        painter.setPen(QPen(QColor(kText), 1, Qt::DotLine));
        painter.drawRect(focusBox_.adjusted(1, 1, -2, -2));
    }
}

int ValueGrid::cellAt(QPoint pos) const {
    for (std::size_t i = 0; i < cellRects_.size(); ++i)
        if (cellRects_[i].contains(pos)) return static_cast<int>(i);
    return -1;
}

QRect ValueGrid::boxAt(QPoint pos) const {
    for (const auto* boxes : {&headerRects_, &rowRects_})
        for (const QRect& box : *boxes)
            if (box.contains(pos)) return box;
    return {};
}

void ValueGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (const int cell = cellAt(pos); cell >= 0) {
        const auto at = static_cast<std::size_t>(cell);
        // A right click on the selection keeps it for the menu's Copy.
        if (event->button() == Qt::RightButton && isSelected(at)) return;
        if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ShiftModifier) && current_ >= 0)
            selectTo(cell);
        else if (cells_[at].inUse)
            openEditor(cell, false);
        return;
    }
    const QRect box = boxAt(pos);
    if (box.isNull()) return;
    closeEditor();
    update(focusBox_);
    focusBox_ = box;
    update(focusBox_);
    setFocus(Qt::MouseFocusReason);
}

void ValueGrid::mouseMoveEvent(QMouseEvent* event) {
    // A drag from the cell being edited selects the cells it passes over.
    if (!(event->buttons() & Qt::LeftButton) || current_ < 0) return;
    if (const int cell = cellAt(event->position().toPoint()); cell >= 0) selectTo(cell);
}

void ValueGrid::contextMenuEvent(QContextMenuEvent* event) {
    const int cell = cellAt(event->pos());
    if (cell < 0 || current_ < 0 || (cell != current_ && !isSelected(static_cast<std::size_t>(cell)))) return;
    QMenu menu(this);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, void (ValueGrid::*command)()) {
        QAction* action = menu.addAction(text, this, command);
        action->setShortcut(key);
        return action;
    };
    add(tr("Cut"), QKeySequence::Cut, &ValueGrid::cutSelection);
    add(tr("Copy"), QKeySequence::Copy, &ValueGrid::copySelection);
    add(tr("Paste"), QKeySequence::Paste, &ValueGrid::paste)
        ->setEnabled(!QGuiApplication::clipboard()->text().isEmpty());
    add(tr("Delete"), QKeySequence::Delete, &ValueGrid::emptySelection);
    menu.addSeparator();
    // Ctrl+A selects the text of the cell being edited, so the menu names no key here.
    menu.addAction(tr("Select All"), this, &ValueGrid::selectAllInUse);
    menu.exec(event->globalPos());
}

std::optional<CellRect> ValueGrid::selection() const {
    if (current_ < 0) return std::nullopt;
    const auto steps = static_cast<std::size_t>(steps_);
    const auto from = static_cast<std::size_t>(current_);
    const auto to = static_cast<std::size_t>(selectionEnd_ >= 0 ? selectionEnd_ : current_);
    return CellRect{std::min(from / steps, to / steps), std::min(from % steps, to % steps),
                    std::max(from / steps, to / steps), std::max(from % steps, to % steps)};
}

bool ValueGrid::isSelected(std::size_t cell) const {
    if (selectionEnd_ < 0 || current_ < 0) return false;
    const auto steps = static_cast<std::size_t>(steps_);
    return contains(*selection(), cell / steps, cell % steps);
}

QRect ValueGrid::selectionArea() const {
    if (selectionEnd_ < 0 || current_ < 0) return {};
    const CellRect rect = *selection();
    const auto steps = static_cast<std::size_t>(steps_);
    return cellRects_[rect.firstColumn * steps + rect.firstStep] |
           cellRects_[rect.lastColumn * steps + rect.lastStep];
}

void ValueGrid::selectTo(int cell) {
    const QRect before = selectionArea();
    selectionEnd_ = cell == current_ ? -1 : cell;
    update(before | selectionArea());
}

void ValueGrid::extendSelection(int key) {
    const int end = selectionEnd_ >= 0 ? selectionEnd_ : current_;
    int column = end / steps_, step = end % steps_;
    if (key == Qt::Key_Up) step = std::max(0, step - 1);
    if (key == Qt::Key_Down) step = std::min(steps_ - 1, step + 1);
    if (key == Qt::Key_Left) column = std::max(0, column - 1);
    if (key == Qt::Key_Right) column = std::min(columnCount() - 1, column + 1);
    selectTo(column * steps_ + step);
    grid_accessibility::announceSelection(*this);
}

void ValueGrid::copySelection() {
    if (const std::optional<CellRect> rect = selection())
        QGuiApplication::clipboard()->setText(
            QString::fromStdString(cellBlockText(cells_, static_cast<std::size_t>(steps_), *rect)));
}

void ValueGrid::cutSelection() {
    copySelection();
    emptySelection();
}

void ValueGrid::emptySelection() {
    if (const std::optional<CellRect> rect = selection()) emit blockEmptied(current_, *rect);
}

void ValueGrid::selectAllInUse() {
    const int first = nextCellInUse(-1, true);
    if (first < 0) return;
    openEditor(first, false);
    selectTo(nextCellInUse(static_cast<int>(cells_.size()), false));
}

void ValueGrid::paste() {
    const std::optional<CellRect> rect = selection();
    if (!rect) return;
    // A block from a spreadsheet fills the grid from the selection's top left cell; a single value
    // goes into the editor as typed text would.
    const QString text = QGuiApplication::clipboard()->text();
    if (!isCellBlock(text.toStdString())) {
        editor_->paste();
        return;
    }
    clearSelection();
    emit blockPasted(static_cast<int>(rect->firstColumn) * steps_ + static_cast<int>(rect->firstStep), text);
}

void ValueGrid::focusInEvent(QFocusEvent* event) {
    // Tabbing into the grid goes on into its first (or, backwards, its last) cell in use; a grid
    // with none has nothing to edit and passes the focus on.
    const bool tab = event->reason() == Qt::TabFocusReason,
               backtab = event->reason() == Qt::BacktabFocusReason;
    if (tab || backtab) {
        const int cell = nextCellInUse(tab ? -1 : static_cast<int>(cells_.size()), tab);
        if (cell >= 0)
            openEditor(cell, true);
        else
            focusNextPrevChild(tab);
        return;
    }
    update(focusBox_);
    QWidget::focusInEvent(event);
}

void ValueGrid::focusOutEvent(QFocusEvent* event) {
    update(focusBox_);
    QWidget::focusOutEvent(event);
}

int ValueGrid::sideCellInUse(int cell, bool right) const {
    const int step = cell % steps_;
    for (int column = cell / steps_ + (right ? 1 : -1); column >= 0 && column < columnCount();
         column += right ? 1 : -1)
        if (cells_[index(column, step)].inUse) return static_cast<int>(index(column, step));
    return -1;
}

QRect ValueGrid::focusFrameRect(int cell) const {
    return cellRects_[static_cast<std::size_t>(cell)].adjusted(-kFocusFrame, -kFocusFrame, kFocusFrame,
                                                               kFocusFrame);
}

int ValueGrid::nextCellInUse(int from, bool forward) const {
    const int step = forward ? 1 : -1;
    for (int i = from + step; i >= 0 && i < static_cast<int>(cells_.size()); i += step)
        if (cells_[static_cast<std::size_t>(i)].inUse) return i;
    return -1;
}

bool ValueGrid::focusNextPrevChild(bool next) {
    // Tab and Shift+Tab walk the cells in use in the order of the list, column by column.
    if (current_ >= 0 && editor_->hasFocus()) {
        if (const int cell = nextCellInUse(current_, next); cell >= 0) {
            openEditor(cell, true);
            return true;
        }
        // Past the grid's last (or first) cell in use: go on from the grid's own place in the tab
        // order, not from the editor's, which was made after every other box of the window.
        closeEditor();
    }
    return QWidget::focusNextPrevChild(next);
}

bool ValueGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched != editor_) return QWidget::eventFilter(watched, event);
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && current_ >= 0) {
        update(focusFrameRect(current_));
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        // A click into the cell being edited leaves the selection; a right click keeps it for the
        // menu.
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) clearSelection();
        return false;
    }
    if (event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->buttons() & Qt::LeftButton)
            if (const int cell = cellAt(editor_->mapToParent(mouse->position().toPoint())); cell >= 0)
                selectTo(cell);
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->matches(QKeySequence::Copy)) {
        copySelection();
        return true;
    }
    if (keyEvent->matches(QKeySequence::Paste)) {
        paste();
        return true;
    }
    if (keyEvent->matches(QKeySequence::Cut)) {
        cutSelection();
        return true;
    }
    if (keyEvent->matches(QKeySequence::Delete) && selectionEnd_ >= 0) {
        emptySelection();
        return true;
    }
    const int key = keyEvent->key();
    // Out of the grid at once, where Tab would walk every cell in use first.
    if (key == Qt::Key_F6 || (key == Qt::Key_Tab && (keyEvent->modifiers() & Qt::ControlModifier))) {
        emit leaveRequested();
        return true;
    }
    const bool arrow =
        key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (arrow && (keyEvent->modifiers() & Qt::ShiftModifier)) {
        extendSelection(key);
        return true;
    }
    if (key == Qt::Key_Escape && selectionEnd_ >= 0) {
        clearSelection();
        return true;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
        // Inside the text Left and Right move the cursor; at its end, or with all of it selected as a
        // cell is entered, they go on to the next cell in use on the same step.
        const bool right = key == Qt::Key_Right;
        const bool atEnd = editor_->hasSelectedText()
                               ? editor_->selectedText() == editor_->text()
                               : editor_->cursorPosition() == (right ? editor_->text().size() : 0);
        if (!atEnd) return false;
        if (const int cell = sideCellInUse(current_, right); cell >= 0) openEditor(cell, true);
        return true;
    }
    if (key != Qt::Key_Up && key != Qt::Key_Down) return false;
    // Up and Down stay in the column, as in any grid.
    const int step = current_ % steps_ + (key == Qt::Key_Up ? -1 : 1);
    const int cell = current_ - current_ % steps_ + step;
    if (step >= 0 && step < steps_ && cells_[static_cast<std::size_t>(cell)].inUse) openEditor(cell, true);
    return true;
}

void ValueGrid::focusCell(int cell) {
    if (cell >= 0 && cell < static_cast<int>(cells_.size()) && cells_[static_cast<std::size_t>(cell)].inUse)
        openEditor(cell, false);
}

bool ValueGrid::focusFirstCellInUse() {
    const int cell = nextCellInUse(-1, true);
    if (cell >= 0) openEditor(cell, false);
    return cell >= 0;
}

void ValueGrid::openEditor(int cell, bool selectAll) {
    if (!editor_) {
        editor_ = new QLineEdit(this);
        grid_accessibility::showAsCellEditor(*editor_);
        editor_->setFrame(false);
        editor_->setValidator(new DigitsValidator(kValueDigits, editor_));
        editor_->setAccessibleDescription(valueRuleText());
        accessibility::sayRefusedInput(*editor_);
        editor_->setAutoFillBackground(true);
        QPalette palette = editor_->palette();
        palette.setColor(QPalette::Base, QColor(kButtonHighlight));
        palette.setColor(QPalette::Text, QColor(kText));
        editor_->setPalette(palette);
        // The grid's own menu, whose Copy and Paste are those of Ctrl+C and Ctrl+V.
        editor_->setContextMenuPolicy(Qt::NoContextMenu);
        editor_->installEventFilter(this);
        connect(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
            clearSelection();
            emit cellEdited(current_, text);
        });
    }
    clearSelection();
    if (current_ >= 0) update(focusFrameRect(current_));
    const bool moved = current_ != cell;
    current_ = cell;
    const auto at = static_cast<std::size_t>(cell);
    // Inside the cell's border, so that the grid's frame stays visible around the editor.
    editor_->setGeometry(cellRects_[at].adjusted(1, 1, -1, -1));
    editor_->setText(cellText(at));
    grid_accessibility::nameEditor(*editor_, *this, cell);
    if (selectAll) editor_->selectAll();
    editor_->show();
    editor_->setFocus(Qt::OtherFocusReason);
    update(focusFrameRect(cell));
    if (moved) {
        grid_accessibility::announceCellFocus(*this, cell);
        emit cellEntered(cell);
    }
}

void ValueGrid::closeEditor() {
    if (current_ < 0) return;
    clearSelection();
    update(focusFrameRect(current_));
    current_ = -1;
    if (editor_->hasFocus()) setFocus(Qt::OtherFocusReason);
    editor_->hide();
}

}  // namespace kd4

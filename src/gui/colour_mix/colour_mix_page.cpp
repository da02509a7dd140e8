#include "gui/colour_mix/colour_mix_page.h"

#include <QFrame>

#include "core/colour_mix/colour_mix_builder.h"
#include "core/state/cell_rules.h"
#include "gui/widgets/rule_descriptions.h"
#include "gui/widgets/system_colours.h"
#include "gui/widgets/text_validators.h"

namespace kd4 {

namespace {

GridLayout colourMixLayout() {
    GridLayout layout;
    for (int k = 1; k <= kColourGroups * kMixColours; ++k)
        layout.headerLefts.push_back(40 * k);
    return layout;
}

}  // namespace

ColourMixPage::ColourMixPage(PageHost& host)
    : TablePage(host, PageKind::ColourMix, QSize(1000, 703), resetColourMixPage) {
    grid = addGrid(kColourMixGrid, colourMixLayout(), groupLabels(u"RGBWAU", kColourGroups));
    // The grid has no title box; it is known by the page's name.
    grid->setAccessibleName(QStringLiteral("RGBWAU"));

    // Laid over the grid's empty top-left corner. It has no column, so of the cell rule only the
    // clamp applies. Framed like the grid's boxes, in the headers' narrower face (see showEvent): the
    // style's own frame and the normal face leave no room for three digits in the 25-pixel box. A
    // plain frame and a palette keep it cheap; a style sheet would cost a style of its own at start-up.
    auto* corner = new QFrame(this);
    corner->setGeometry(8, 80, 25, 33);
    corner->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette framePalette = corner->palette();
    framePalette.setColor(QPalette::WindowText, QColor(kBoxFrame));
    corner->setPalette(framePalette);
    cornerBox = new QLineEdit(this);
    cornerBox->setGeometry(corner->geometry().adjusted(1, 1, -1, -1));
    cornerBox->setFrame(false);
    cornerBox->setTextMargins(0, 0, 0, 0);
    cornerBox->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cornerBox->setValidator(new DigitsValidator(kValueDigits, cornerBox));
    QPalette boxPalette = cornerBox->palette();
    boxPalette.setColor(QPalette::Base, QColor(kInactiveCaption));
    cornerBox->setPalette(boxPalette);
    cornerBox->setAccessibleName(QStringLiteral("Corner box"));
    cornerBox->setAccessibleDescription(valueRuleText() + QStringLiteral(", not part of the profile"));
    // Not part of the profile: Tab passes it, so that the keyboard goes from the toolbar straight
    // into the grid; a click still enters it.
    cornerBox->setFocusPolicy(Qt::ClickFocus);
    connect(cornerBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        const QString kept = QString::fromStdString(clampToDmx(text.toStdString()));
        if (kept != text) cornerBox->setText(kept);
    });
}

void ColourMixPage::showEvent(QShowEvent* event) {
    // The narrow face is loaded when the page is first shown rather than at start-up.
    if (cornerBox->font().stretch() != QFont::SemiCondensed) {
        QFont narrow = cornerBox->font();
        narrow.setStretch(QFont::SemiCondensed);
        cornerBox->setFont(narrow);
    }
    TablePage::showEvent(event);
}

}  // namespace kd4

#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QSize>
#include <QWidget>

#include "core/state/page_kind.h"
#include "core/undo/undo_history.h"

namespace kd4 {

class PageHost;

// The frame every page shares: the white client area of a fixed size and the toolbar of seven
// buttons. The slots keep the handler names of the toolbar; each hands the command to the editor,
// naming this page as the one the command starts from.
class Page : public QWidget {
    Q_OBJECT
public:
    Page(PageHost& host, PageKind kind, QSize clientSize);

    PageKind kind() const { return kind_; }
    QSize clientSize() const { return clientSize_; }

    // Shows the editing state in the page's widgets.
    virtual void refresh() = 0;
    // Gives the page its idle look before it is left; the fixture page has none.
    virtual void resetLook() {}
    // Puts the focus into the page's box or cell for `field`, when the page has one in use.
    virtual void focusField(FieldRef) {}
    // Puts the focus into the page's first cell in use, when it has one.
    virtual void focusFirstCellInUse() {}
    // The cell whose editor has the focus, or none.
    virtual FieldRef editedCell() const { return {}; }
    // Where the page's box or cell for `field` is, in words for a message ("channel 12", "Gobo/Show
    // page, step 7, Gobo2"); nothing for a field the page does not show.
    virtual QString placeOf(FieldRef) const { return {}; }
    // What the messages call the page ("Gobo/Show page").
    QString name() const;

    // Puts the focus on the first toolbar button that takes it.
    void focusToolbar();

    // The toolbar button that builds and shows the page of `kind` (disabled on that page itself).
    QPushButton* buttonShowing(PageKind kind) const;

    QGroupBox* toolbar;
    QPushButton* fixtureButton;    // "Fixture Properties "
    QPushButton* colourMixButton;  // "RGBWAU"
    QPushButton* cmyButton;        // "CMY-Color_W"
    QPushButton* goboShowButton;   // "Gobo--Show"
    QPushButton* openButton;       // "Open . . ."
    QPushButton* saveButton;       // "Save"
    QPushButton* saveAsButton;     // "Save Fixture As "

public slots:
    void onFixtureClicked();
    void onColourMixClicked();
    void onCmyClicked();
    void onGoboShowClicked();
    void onOpenClicked();
    void onSaveClicked();
    void onSaveAsClicked();

protected:
    // A page switch leaves the keyboard on a box of the page shown; the page's name is said first.
    void showEvent(QShowEvent* event) override;

    PageHost& host_;

private:
    QPushButton* ownButton() const;

    PageKind kind_;
    QSize clientSize_;
};

}  // namespace kd4

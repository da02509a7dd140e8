#pragma once

#include <cstddef>
#include <optional>

#include <QDialog>

#include "import/definition.h"

class QListWidget;

namespace kd4 {

// The small dialog that asks which mode of a fixture definition to import: every mode with its
// channel count (unless its name says it), those with more channels than a profile holds listed as
// not available. It is wide enough for the longest of them and for its title (within the screen)
// and comes up centred on its window.
class ImportModeDialog : public QDialog {
    Q_OBJECT
public:
    ImportModeDialog(const Definition& definition, std::size_t proposed, QWidget* parent);

    // The mode chosen; nothing when none is.
    std::optional<std::size_t> chosenMode() const;

    // Shows the dialog until OK or Cancel: the mode chosen on OK, nothing on Cancel.
    static std::optional<std::size_t> ask(const Definition& definition, std::size_t proposed,
                                          QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QListWidget* modes_;
};

}  // namespace kd4

/*
 * Keeps the dialog's copy of up to 50 tools and one selected row (-1 for none), and turns each
 * list action into edits of that copy. Select, Add, Remove and the moves keep selected_ either -1
 * or a valid row, which Current and Swap rely on, and States derives the button enabling from the
 * count and the selection alone.
 */
#include "custom/tools/ExternalToolEditor.h"

#include <algorithm>
#include <utility>

namespace tw {

// Seventy tools give a copy of the first 50; the others are not held here.
ExternalToolEditor::ExternalToolEditor(const std::vector<ExternalTool>& tools)
    : records_(tools.begin(), tools.begin() + static_cast<std::ptrdiff_t>(std::min(tools.size(), tools::kDialogCapacity)))
{
}

void ExternalToolEditor::Select(int row)
{
    selected_ = row >= 0 && static_cast<std::size_t>(row) < records_.size() ? row : -1;
}

bool ExternalToolEditor::Add(const TStdStr& title)
{
    if (records_.size() >= tools::kDialogCapacity)
        return false;
    ExternalTool tool;
    tool.title = title;
    records_.push_back(tool);
    selected_ = static_cast<int>(records_.size()) - 1;
    return true;
}

void ExternalToolEditor::Remove()
{
    if (selected_ < 0)
        return;
    records_.erase(records_.begin() + selected_);
    // With five records, removing row 2 leaves row 2 selected on the record that followed it;
    // removing row 4 selects row 0.
    if (records_.empty())
        selected_ = -1;
    else if (static_cast<std::size_t>(selected_) >= records_.size())
        selected_ = 0;  // the last row went: back to the top, as the list view does
}

void ExternalToolEditor::MoveUp()
{
    if (selected_ > 0)
        Swap(selected_ - 1);
}

void ExternalToolEditor::MoveDown()
{
    if (selected_ >= 0 && static_cast<std::size_t>(selected_) + 1 < records_.size())
        Swap(selected_ + 1);
}

void ExternalToolEditor::RepairTitles(const TStdStr& fallback)
{
    for (ExternalTool& tool : records_)
        tool.title = StorableTitle(tool.title, fallback);
}

void ExternalToolEditor::Swap(int other)
{
    // Only called with both rows valid; the selection follows the moved record.
    std::swap(records_[static_cast<std::size_t>(selected_)], records_[static_cast<std::size_t>(other)]);
    selected_ = other;
}

ExternalToolEditor::Enabling ExternalToolEditor::States() const
{
    const bool any = selected_ >= 0;
    const bool several = records_.size() >= 2;
    Enabling states;
    states.add = records_.size() < tools::kDialogCapacity;
    states.remove = any;
    states.moveUp = any && several && selected_ > 0;
    states.moveDown = any && several && static_cast<std::size_t>(selected_) + 1 < records_.size();
    return states;
}

}  // namespace tw

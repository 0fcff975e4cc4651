// The External Tools dialog's working copy: at most 50 records, one selected row, and the
// rules that say which buttons and edits may be used. The dialog window only mirrors it.
#pragma once

#include "custom/tools/ExternalTools.h"

#include <vector>

namespace tw {

class ExternalToolEditor {
public:
    // Copies the first 50 tools.
    explicit ExternalToolEditor(const std::vector<ExternalTool>& tools);

    const std::vector<ExternalTool>& Records() const { return records_; }
    std::size_t Count() const { return records_.size(); }
    int Selected() const { return selected_; }
    // The selected record; only while one is selected.
    ExternalTool& Current() { return records_[static_cast<std::size_t>(selected_)]; }

    // -1 (or any row out of range) selects nothing.
    void Select(int row);
    // Appends a record with this title and selects it; false when the copy is full.
    bool Add(const TStdStr& title);
    // Removes the selected record; the one now at its place (or the new last) is selected.
    void Remove();
    void MoveUp();
    void MoveDown();
    // Makes every title one the list file holds as it is (StorableTitle), so that no tool
    // is lost or renamed at the next start.
    void RepairTitles(const TStdStr& fallback);

    struct Enabling {
        bool add;
        bool remove;  // and browse and the four edits
        bool moveUp;
        bool moveDown;
        bool operator==(const Enabling& o) const
        {
            return add == o.add && remove == o.remove && moveUp == o.moveUp && moveDown == o.moveDown;
        }
    };
    Enabling States() const;

private:
    void Swap(int other);

    std::vector<ExternalTool> records_;
    int selected_ = -1;
};

}  // namespace tw

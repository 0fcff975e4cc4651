/*
 * Adapts the icon view, image strip and explorer tree held by CExtractionPanes to the frame's
 * IFramePane interface. Each adapter keeps only a reference, so CExtractionPanes must outlive the
 * panes it makes. The constructor links the icon view to the status bar and the strip.
 * ProcessMessage returns reflected notifications to the control that sent them and calls the
 * selection handler after an icon view item change.
 */
#include "shell/frame/FrameExtraction.h"

#include "framework/win/Reflect_win.h"
#include "shell/settings/AppSettings.h"

namespace tw {

namespace {

class CIconViewPane : public IFramePane {
public:
    explicit CIconViewPane(CIconView& view) : view_(view) {}
    HWND CreatePane(HWND parent) override { return view_.Create(parent); }
    HWND Window() const override { return view_.Hwnd(); }
    bool HasSelection() const override { return view_.HasSelection(); }
    bool OnContextMenu(HWND, POINT screenPoint) override
    {
        view_.OnContextMenu(screenPoint);
        return true;
    }
    void RefreshTexts() override
    {
        // The count text is redrawn only when items are listed. It uses the index of the first
        // selected row from LVM_GETNEXTITEM starting at -1, which is -1 when nothing is selected.
        if (view_.ItemCount() > 0)
            view_.ShowCountText(static_cast<std::int32_t>(::SendMessageA(view_.Hwnd(), LVM_GETNEXTITEM, -1, LVNI_SELECTED)));
    }

private:
    CIconView& view_;
};

class CImageStripPane : public IFramePane {
public:
    explicit CImageStripPane(CImageStrip& strip) : strip_(strip) {}
    HWND CreatePane(HWND parent) override { return strip_.Create(parent); }
    HWND Window() const override { return strip_.Hwnd(); }
    bool HasSelection() const override { return strip_.HasSelection(); }

private:
    CImageStrip& strip_;
};

class CExplorerPane : public IFramePane {
public:
    CExplorerPane(CExplorerTree& tree, CExplorerTree::ExtractHandler extract) : tree_(tree)
    {
        // The handler is set at construction, before the tree window exists.
        tree_.SetExtractHandler(std::move(extract));
    }
    HWND CreatePane(HWND parent) override
    {
        // The tree is initialised at the start path only when creation succeeds; the handle is
        // returned either way.
        if (tree_.Create(parent))
            tree_.Initialise(AppSettings::Instance().startPath);
        return tree_.Hwnd();
    }
    HWND Window() const override { return tree_.Hwnd(); }
    TStdStr SelectedFolder() const override { return tree_.SelectedFolder(); }

private:
    CExplorerTree& tree_;
};

}  // namespace

CExtractionPanes::CExtractionPanes(CStatusBar& statusBar)
{
    view_.Connect(&statusBar, &strip_);
}

std::unique_ptr<IFramePane> CExtractionPanes::MakeIconViewPane()
{
    return std::make_unique<CIconViewPane>(view_);
}

std::unique_ptr<IFramePane> CExtractionPanes::MakeImageStripPane()
{
    return std::make_unique<CImageStripPane>(strip_);
}

std::unique_ptr<IFramePane> CExtractionPanes::MakeExplorerPane(CExplorerTree::ExtractHandler extract)
{
    return std::make_unique<CExplorerPane>(tree_, std::move(extract));
}

void CExtractionPanes::Locate()
{
    tree_.Locate(view_.FirstSelectedPath());
}

bool CExtractionPanes::ProcessMessage(CMessage& m)
{
    if (ReflectToControl(view_.Hwnd(), m.msg, m.wParam, m.lParam, m.result)) {
        // The icon view is tried first; its LVN_ITEMCHANGED notifications also run the selection
        // handler, so commands track every selection change.
        if (m.msg == WM_NOTIFY && reinterpret_cast<const NMHDR*>(m.lParam)->code == LVN_ITEMCHANGED &&
            selectionChanged_)
            selectionChanged_();
        return true;
    }
    // Because of short-circuiting, the tree sees a message only when neither the view nor the
    // strip took it.
    return ReflectToControl(strip_.Hwnd(), m.msg, m.wParam, m.lParam, m.result) ||
           ReflectToControl(tree_.Hwnd(), m.msg, m.wParam, m.lParam, m.result);
}

}  // namespace tw

// The application object: brings the program up (command line, single-instance guard, OLE,
// common controls, settings), runs the main frame and its message loop, and takes paths
// given on the command line or forwarded by a second start.
#pragma once

#include <windows.h>

#include <memory>

#include "framework/core/StdStr.h"
#include "framework/win/WindowImpl.h"
#include "shell/settings/RegistrySettingsStore_win.h"

namespace tw {

class CMainFrame;
class CWindowFinder;
class CCustomServices;

class Application {
public:
    // Constructs the one application object; it exists before the entry point runs.
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The process-wide application object, or null outside its lifetime.
    static Application* Instance();
    // The single-instance guard of this process.
    static CWindowFinder& Guard();

    // False when another instance took over and this process must end (exit code 0).
    virtual bool InitInstance();
    virtual void ExitInstance();
    // Takes a path from the command line or from a second start. Before the main window
    // stands the path is kept, and handed to it once it does.
    virtual bool OpenPath(const char* path);
    // Creates the main frame and runs the message loop; returns the exit code.
    virtual int Run(const char* commandLine, int showCommand);

    // The module: the instance handle and the thread that runs the user interface.
    void InitModule(HINSTANCE instance);
    HINSTANCE ModuleInstance() const { return moduleInstance_; }
    DWORD MainThreadId() const { return mainThreadId_; }

    const TStdStr& RegistryCompany() const { return registryCompany_; }
    const TStdStr& RegistryProduct() const { return registryProduct_; }
    bool UsesCurrentUserHive() const { return currentUserHive_; }

private:
    // Puts the single-instance guard into the main frame's message chain.
    class GuardLink : public IMessageHandler {
    public:
        bool ProcessMessage(CMessage& m) override;
    };

    void UseSettingsStore();
    static void CentreInWorkArea(HWND hwnd);
    void DeliverPendingPath();

    TStdStr registryCompany_;
    TStdStr registryProduct_;
    bool currentUserHive_ = true;

    HINSTANCE moduleInstance_ = nullptr;
    DWORD mainThreadId_ = 0;
    TStdStr pendingPath_;
    RegistrySettingsStore settingsStore_;
    std::unique_ptr<CMainFrame> frame_;
    std::unique_ptr<CCustomServices> customServices_;  // goes before the frame
    GuardLink guardLink_;
};

}  // namespace tw

# The main frame: included from shell/CMakeLists.txt.
# tw_frame_core holds the frame's portable tables and records (button table, toolbar style,
# button order, placement and band records); tw_frame_win the windows themselves.
add_library(tw_frame_core STATIC FrameToolbarTable.cpp FrameRecords.cpp)
target_link_libraries(tw_frame_core PUBLIC tw_core)

if(TW_WINDOWS)
  add_library(tw_frame_win STATIC
    FrameAboutDialog_win.cpp
    FrameCore.cpp
    FrameCore_commands.cpp
    FrameCore_create.cpp
    FrameLinks_win.cpp
    FramePanes_win.cpp
    FramePlacementKeeper_win.cpp
    FrameToolbar_win.cpp
    FrameToolbarOptions_win.cpp
    MainFrame.cpp
    MainFrame_commands.cpp
    MainFrame_extract.cpp
    FrameExtraction_win.cpp
    MainFrame_menus.cpp)
  add_dependencies(tw_frame_win tw_app_resources)
  target_link_libraries(tw_frame_win PUBLIC tw_frame_core tw_framework_win tw_shell_win tw_shell_core tw_extraction_win
                        comctl32 shell32 gdi32 user32)
endif()

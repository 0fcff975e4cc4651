; The Tarnwick installer. makensis is run by the build (installer/CMakeLists.txt) with
;   STAGE    the folder holding the release files, as they are installed
;   PLUGINS  a folder holding only CloseTarnwick.dll, the installer plug-in
;   OUTFILE  the installer to write
; Before files are replaced or removed, CloseTarnwick::CloseApp closes a running Tarnwick,
; which saves its settings on the way out.

Unicode false
SetCompressor /SOLID lzma
!addplugindir /x86-ansi "${PLUGINS}"

!define PRODUCT "Tarnwick"
!define VERSION "1.9"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarnwick"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\${PRODUCT}"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
VIProductVersion "1.9.0.100"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "CompanyName" "Vexmoor"
VIAddVersionKey "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey "FileVersion" "1.9.0.100"
VIAddVersionKey "LegalCopyright" "Copyright (C) 2026 Vexmoor"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tarnwick"
  CloseTarnwick::CloseApp
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File "${STAGE}\Tarnwick.exe"
  File "${STAGE}\CloseTarnwick.dll"
  File "${STAGE}\tarnwick-cli.exe"
  File "${STAGE}\Tarnwick.chm"
!if /FileExists "${STAGE}\Faultpost.exe"
  File "${STAGE}\Faultpost.exe"
!endif
!if /FileExists "${STAGE}\language\*.*"
  File /r "${STAGE}\language"
!endif
!if /FileExists "${STAGE}\skins\*.*"
  File /r "${STAGE}\skins"
!endif
!if /FileExists "${STAGE}\config\defaults\*.*"
  SetOutPath "$INSTDIR\config"
  File /r "${STAGE}\config\defaults"
  SetOutPath "$INSTDIR"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${PRODUCT}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk" "$INSTDIR\Tarnwick.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}\${PRODUCT} Help.lnk" "$INSTDIR\Tarnwick.chm"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} ${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vexmoor"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\Tarnwick.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

; The user's settings under HKCU\Software\Vexmoor\Tarnwick and %APPDATA%\Vexmoor\Tarnwick
; stay, for a later install.
Section "Uninstall"
  CloseTarnwick::CloseApp
  SetShellVarContext all
  Delete "$INSTDIR\Tarnwick.exe"
  Delete "$INSTDIR\CloseTarnwick.dll"
  Delete "$INSTDIR\Faultpost.exe"
  Delete "$INSTDIR\tarnwick-cli.exe"
  Delete "$INSTDIR\Tarnwick.chm"
  ; What the program writes beside itself: the crash report (and its name while it is
  ; written), the log, the tools list the user edited (and a save cut short).
  Delete "$INSTDIR\ERRORLOG.TXT"
  Delete "$INSTDIR\ERRORLOG.NEW"
  Delete "$INSTDIR\R3OZev.htm"
  Delete "$INSTDIR\config\ExtTools.ini"
  Delete "$INSTDIR\config\tw*.tmp"
  RMDir /r "$INSTDIR\language"
  RMDir /r "$INSTDIR\skins"
  RMDir /r "$INSTDIR\config\defaults"
  RMDir "$INSTDIR\config"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT}.lnk"
  Delete "$SMPROGRAMS\${PRODUCT}\${PRODUCT} Help.lnk"
  RMDir "$SMPROGRAMS\${PRODUCT}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

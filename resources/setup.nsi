; The Windows setup program: installs the launcher for the current user alone, with no
; administrator rights, into %LOCALAPPDATA%\Programs\Orvane Launcher, where the launcher can write
; its log and configuration beside itself. It adds a Start-menu shortcut and an entry in the
; user's list of installed programs, and writes an uninstaller that takes away what setup put
; there and the launcher's own log and configuration, but never a story volume the player added.
; Both run silently with /S.
;
; scripts/release-windows.sh compiles it in the folder that holds the launcher folder, with
;   VERSION  the project's version (1.0.24)
;   OUTFILE  the setup program's name
; and, beside it, the product icon, the finish page's sidebar and setup-files.nsh, made from scripts/windows-release-files.txt:
; the macros InstallFiles and UninstallFiles, one line per file and folder of the release.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user
ManifestDPIAware true
ManifestSupportedOS all

!define PRODUCT "Orvane Game Launcher"
!define PROGRAM "orvanemenu.exe"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\OrvaneLauncher"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; A newer setup goes where the installed launcher is, so its configuration stays with it.
InstallDir "$LOCALAPPDATA\Programs\Orvane Launcher"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

; The launcher's own version record names no copyright holder either.
!pragma warning disable 9100
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "OriginalFilename" "${OUTFILE}"

!include "MUI2.nsh"
!include "setup-files.nsh"

!define MUI_ICON "orvane.ico"
!define MUI_UNICON "orvane.ico"
!define MUI_WELCOMEFINISHPAGE_BITMAP "setup-sidebar.bmp"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "Start the ${PRODUCT}"

!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Function .onInit
    SetShellVarContext current
FunctionEnd

Function un.onInit
    SetShellVarContext current
FunctionEnd

Section "Launcher" SectionLauncher
    ; Only the release's own files: a configuration and log already there are the player's.
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\${UNINSTALLER}"

    ; The shortcut starts the program in its own folder.
    SetOutPath "$INSTDIR"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" "$\"$INSTDIR\${UNINSTALLER}$\""
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" "$\"$INSTDIR\${UNINSTALLER}$\" /S"
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; What the release's files take, in KiB: not what the player added to the folder.
    SectionGetSize ${SectionLauncher} $0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
    Delete "${SHORTCUT}"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; The launcher writes these beside itself; a new install asks the three questions again.
    Delete "$INSTDIR\orvanemenu.ini"
    Delete "$INSTDIR\orvanemenu.log"
    ; File by file, and folders only once empty: a volume the player added stays, and so does
    ; the folder holding it.
    !insertmacro UninstallFiles
    Delete "$INSTDIR\${UNINSTALLER}"
    RMDir "$INSTDIR"
SectionEnd

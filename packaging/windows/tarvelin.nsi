; The 64-bit installer, made by package.sh with makensis:
;   makensis -DVERSION=1.0.0 -DSTAGE=<stage directory> -DREMOVALS=<list of Delete lines>
;            -DOUTFILE=<installer> tarvelin.nsi
; A per-user install: the game keeps "darts.ini" beside itself, so its folder must be the
; player's to write, and no administrator is asked for. `/S` installs silently.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma

!define REGKEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvelin"

Name "Tarvelin"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarvelin"
InstallDirRegKey HKCU "Software\Tarvelin" "InstallDir"
RequestExecutionLevel user
Icon "${STAGE}\tarvelin.ico"
UninstallIcon "${STAGE}\tarvelin.ico"

VIProductVersion "${VERSION}.0"
VIAddVersionKey "ProductName" "Tarvelin"
VIAddVersionKey "CompanyName" "Tarvelin"
VIAddVersionKey "FileDescription" "Tarvelin darts installer"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "LegalCopyright" "Tarvelin's authors"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section "Tarvelin"
  SetShellVarContext current
  SetRegView 64
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in its own folder, where its files and "darts.ini" are.
  CreateShortcut "$SMPROGRAMS\Tarvelin.lnk" "$INSTDIR\tarvelin.exe" "" "$INSTDIR\tarvelin.exe" 0
  WriteRegStr HKCU "Software\Tarvelin" "InstallDir" "$INSTDIR"
  WriteRegStr HKCU "${REGKEY}" "DisplayName" "Tarvelin"
  WriteRegStr HKCU "${REGKEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${REGKEY}" "Publisher" "Tarvelin"
  WriteRegStr HKCU "${REGKEY}" "DisplayIcon" "$INSTDIR\tarvelin.exe"
  WriteRegStr HKCU "${REGKEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${REGKEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${REGKEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${REGKEY}" "NoModify" 1
  WriteRegDWORD HKCU "${REGKEY}" "NoRepair" 1
SectionEnd

; Only what was installed goes, as package.sh listed it from the stage: "darts.ini" and a
; player's own pictures stay, and so the folder with them; the history and cache in the
; application data folders are not touched.
Section "Uninstall"
  SetShellVarContext current
  SetRegView 64
  Delete "$SMPROGRAMS\Tarvelin.lnk"
!include "${REMOVALS}"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${REGKEY}"
  DeleteRegKey HKCU "Software\Tarvelin"
SectionEnd

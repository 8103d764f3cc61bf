# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer: tavrolin.exe and its licence into Program Files, a Start-menu shortcut for every
# user, an uninstaller, and an entry in the installed programs; the 64-bit tavrolin.exe on 64-bit Windows, the
# 32-bit one on 32-bit Windows. "setup.exe /S" installs silently and "uninstall.exe /S" removes it all again, for
# deployment in bulk; "uninstall.exe /S _?=<its folder>" returns only once it has. Both need an administrator,
# and without one say so and end with 740 (ERROR_ELEVATION_REQUIRED).
# makensis -INPUTCHARSET UTF8 -DVERSION=... -DSTAGE=<folder with the 64-bit tavrolin.exe and LICENSE.txt>
#          -DSTAGE_X86=<folder with the 32-bit tavrolin.exe> -DICON=... -DOUTFILE=...
#          [-DSIGN=<command that signs the file named after it>] tavrolin.nsi

# A 32-bit installer, so that 32-bit Windows starts it too; 64-bit Windows runs it under WoW64.
Target x86-unicode
SetCompressor /SOLID lzma
# No file times in the installer: two builds of one source give the same bytes.
SetDateSave off
!ifdef SIGN
  # The installer and the uninstaller it writes, each signed once made; a failed signing fails the build.
  !finalize '${SIGN} "%1"' = 0
  !uninstfinalize '${SIGN} "%1"' = 0
!endif

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include x64.nsh

!define PRODUCT "Тавролин"
!define PUBLISHER "Тавролин maintainers"
# The folder and the key in plain Latin letters, so that deployment scripts and cmd.exe, whatever their code
# page, can name them; the shortcut and the list of programs show the Russian name.
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tavrolin"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
# The real "C:\Program Files" on 64-bit Windows, where $PROGRAMFILES would be the 32-bit programs' folder; on
# 32-bit Windows $PROGRAMFILES64 is the one Program Files there is.
InstallDir "$PROGRAMFILES64\Tavrolin"
RequestExecutionLevel admin
# The program's name and version under the pages, where NSIS would name itself.
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING

!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN "$INSTDIR\tavrolin.exe"
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

# The pages follow the desktop's language: Russian on a Russian desktop, English (the first) on any other.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"

# The installer's own Properties.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "${PRODUCT} ${VERSION} setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "© 2026 ${PUBLISHER}. Licence: GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка программы ${PRODUCT} ${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "© 2026 ${PUBLISHER}. Лицензия: GPL-3.0-or-later"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"

LangString NEED_ADMIN ${LANG_ENGLISH} "Installing and removing ${PRODUCT} for all users of this computer needs an \
administrator's rights.$\r$\n$\r$\nRun it again as an administrator (right-click, «Run as administrator»)."
LangString NEED_ADMIN ${LANG_RUSSIAN} "Чтобы установить или удалить программу «${PRODUCT}» для всех пользователей \
компьютера, нужны права администратора.$\r$\n$\r$\nЗапустите её снова от имени администратора (правая кнопка \
мыши, «Запуск от имени администратора»)."

# Program Files, the common Start menu and HKLM are an administrator's to write, and without the rights nothing
# would be installed or removed. RequestExecutionLevel asks Windows for them; where it gives none (UAC off, a
# standard user's account), this says so once, or silently ends with 740. Wine's user is always an administrator,
# so the tests put the account type in with ACCOUNT_TYPE (UNINSTALL_ACCOUNT_TYPE for the uninstaller).
!macro CHECK_RIGHTS FORCED
  !ifdef ${FORCED}
    StrCpy $0 "${${FORCED}}"
  !else
    UserInfo::GetAccountType
    Pop $0
  !endif
  ${If} $0 != "Admin"
    MessageBox MB_ICONSTOP|MB_OK "$(NEED_ADMIN)" /SD IDOK
    SetErrorLevel 740
    Quit
  ${EndIf}
!macroend

# The registry view of the program installed: the 64-bit one on 64-bit Windows, where this 32-bit installer
# would otherwise write to the 32-bit programs' view (WOW6432Node); the only one there is on 32-bit Windows.
!macro PROGRAM_REG_VIEW
  ${If} ${RunningX64}
    SetRegView 64
  ${Else}
    SetRegView 32
  ${EndIf}
!macroend

# For every user of the computer: the common Start menu, the machine's registry in the program's view.
Function .onInit
  !insertmacro CHECK_RIGHTS ACCOUNT_TYPE
  SetShellVarContext all
  !insertmacro PROGRAM_REG_VIEW
FunctionEnd

Function un.onInit
  !insertmacro CHECK_RIGHTS UNINSTALL_ACCOUNT_TYPE
  SetShellVarContext all
  !insertmacro PROGRAM_REG_VIEW
FunctionEnd

Section
  SetOutPath "$INSTDIR"
  # Program Files is not redirected for a 32-bit process, only the system folder ($SYSDIR), which this leaves alone.
  ${If} ${RunningX64}
    File "${STAGE}\tavrolin.exe"
  ${Else}
    File "${STAGE_X86}\tavrolin.exe"
  ${EndIf}
  File "${STAGE}\LICENSE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\tavrolin.exe" "" "$INSTDIR\tavrolin.exe" 0

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tavrolin.exe,0"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  # Nothing to change or repair: the list offers removal only.
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

# Only the files the installer wrote, so that a folder chosen by hand loses nothing else; the folder goes
# only once it is empty.
Section "Uninstall"
  Delete "$INSTDIR\tavrolin.exe"
  Delete "$INSTDIR\LICENSE.txt"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  # "uninstall.exe /S" runs as a copy in a folder of the temporary folder, which NSIS has Windows delete at the
  # next start: the folder first, while the copy is still in it, then the copy; so the folder would stay,
  # empty. Asked once more, after the copy, it goes too. RMDir only ever takes an empty folder.
  ${If} $EXEDIR != $INSTDIR
    RMDir /REBOOTOK "$EXEDIR"
  ${Else}
    # Run in place ("_?="), so that the caller waits: a running program cannot be deleted, so the uninstaller
    # and then its folder go at the next start, unless the caller deletes them first.
    Delete /REBOOTOK "$INSTDIR\uninstall.exe"
    RMDir /REBOOTOK "$INSTDIR"
  ${EndIf}
SectionEnd

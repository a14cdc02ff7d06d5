; The Windows installer of the Quorvex COM server: both architectures' Quorvex.dll,
; each in its own Program Files folder and registered with the regsvr32 of its
; architecture (the x86 one in the 32-bit registry view), and an uninstaller
; that unregisters and removes them. It refuses to install over a newer version.
;
; Built on Linux by tests/windows/run.sh:
;   makensis -DX64_DLL=FILE -DX86_DLL=FILE -DVERSION_FILE=quorvex_version.nsh -DOUTFILE=FILE quorvex.nsi
; Run silently with /S; the uninstaller likewise.
Unicode true
!include "LogicLib.nsh"
!include "WordFunc.nsh"
!include "x64.nsh"
!include "${VERSION_FILE}"

!define COMPANY "Varnholt"
!define PRODUCT "Quorvex"
; Where the installed version is kept, in the 64-bit registry view.
!define PRODUCT_KEY "Software\${COMPANY}\${PRODUCT}"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT}"

Name "${PRODUCT} ${QX_VERSION}"
OutFile "${OUTFILE}"
RequestExecutionLevel admin
InstallDir "$PROGRAMFILES64\${COMPANY}\${PRODUCT}"
ShowInstDetails show
ShowUninstDetails show

VIProductVersion "${QX_VERSION}"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT} installer"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "ProductVersion" "${QX_VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${QX_VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COMPANY}"
VIAddVersionKey /LANG=0 "FileDescription" "Installs the ${PRODUCT} device-description module (x86 and x64)"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

; regsvr32 of the architecture in FOLDER on FILE with the switches FLAGS; a
; failure stops with exit code 1.
!macro Regsvr32 FOLDER FLAGS FILE
  ClearErrors
  ExecWait '"${FOLDER}\regsvr32.exe" ${FLAGS} "${FILE}"' $0
  ${If} ${Errors}
  ${OrIf} $0 != 0
    DetailPrint "regsvr32 ${FLAGS} ${FILE} failed ($0)"
    SetErrorLevel 1
    Abort
  ${EndIf}
!macroend

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "${PRODUCT} needs 64-bit Windows." /SD IDOK
    SetErrorLevel 3
    Abort
  ${EndIf}
  SetRegView 64
  ReadRegStr $1 HKLM "${PRODUCT_KEY}" "Version"
  ${If} $1 != ""
    ; 2: the installed version is newer than this one.
    ${VersionCompare} $1 "${QX_VERSION}" $2
    ${If} $2 == 1
      MessageBox MB_ICONSTOP "${PRODUCT} $1 is installed, which is newer than ${QX_VERSION}; not installing over it." /SD IDOK
      SetErrorLevel 4
      Abort
    ${EndIf}
  ${EndIf}
FunctionEnd

Section "Install"
  ; The 64-bit system folder and registry view, not the installer's own.
  ${DisableX64FSRedirection}
  SetRegView 64
  SetOutPath "$INSTDIR"
  File "/oname=Quorvex.dll" "${X64_DLL}"
  WriteUninstaller "$INSTDIR\Uninstall.exe"
  !insertmacro Regsvr32 "$WINDIR\System32" "/s" "$INSTDIR\Quorvex.dll"

  SetOutPath "$PROGRAMFILES32\${COMPANY}\${PRODUCT}"
  File "/oname=Quorvex.dll" "${X86_DLL}"
  !insertmacro Regsvr32 "$WINDIR\SysWOW64" "/s" "$PROGRAMFILES32\${COMPANY}\${PRODUCT}\Quorvex.dll"

  WriteRegStr HKLM "${PRODUCT_KEY}" "Version" "${QX_VERSION}"
  WriteRegStr HKLM "${PRODUCT_KEY}" "InstallDir" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT} (x86 and x64)"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${QX_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  ${DisableX64FSRedirection}
  SetRegView 64
  ; Each architecture's regsvr32 removes its own registration; a failure
  ; there leaves nothing the files' removal would not end.
  ExecWait '"$WINDIR\SysWOW64\regsvr32.exe" /s /u "$PROGRAMFILES32\${COMPANY}\${PRODUCT}\Quorvex.dll"'
  ExecWait '"$WINDIR\System32\regsvr32.exe" /s /u "$INSTDIR\Quorvex.dll"'
  Delete "$PROGRAMFILES32\${COMPANY}\${PRODUCT}\Quorvex.dll"
  RMDir "$PROGRAMFILES32\${COMPANY}\${PRODUCT}"
  RMDir "$PROGRAMFILES32\${COMPANY}"
  Delete "$INSTDIR\Quorvex.dll"
  Delete "$INSTDIR\Uninstall.exe"
  RMDir "$INSTDIR"
  RMDir "$PROGRAMFILES64\${COMPANY}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  DeleteRegKey HKLM "${PRODUCT_KEY}"
  DeleteRegKey /ifempty HKLM "Software\${COMPANY}"
SectionEnd

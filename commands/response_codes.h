// The response codes the commands carry, each text defined once. Code 6 has
// two meanings (a device-specific error in the standard commands, an invalid
// value selection in the parameter-access commands) and code 8 two texts.
#pragma once

#include "commands/command_record.h"

namespace qx::commands {

using CodeType = host::ResponseCodeType;

inline constexpr ResponseCode kNoSpecificError = {
    0, CodeType::Success, u"No specific error|fr|Pas d'erreur spécifique|de|Kein spez.Fehler|kt|tokuteino era-ha arimasenn"};
inline constexpr ResponseCode kInvalidSelection = {
    2, CodeType::DataEntryError, u"Invalid selection|fr|Mauvaise sélection|de|Ungültige Wahl|kt|mukouna senntakudesu"};
inline constexpr ResponseCode kValueTooHigh = {
    3, CodeType::DataEntryError, u"Value was too high|fr|Val trop haute|de|Wert war zu hoch|kt|suutiga takasugimasu"};
inline constexpr ResponseCode kValueTooLow = {
    4, CodeType::DataEntryError, u"Value was too low|fr|Val trop basse|de|Wert w.z.niedrig|kt|suutiga hikusugimasu"};
inline constexpr ResponseCode kTooFewDataBytes = {
    5, CodeType::Error,
    u"Too few data bytes received|fr|Trop peu d'octets reçus|de|Zu wenig Datenbytes empfang"
    u"|kt|tadasiku tuusinnsaremasenndesita"};
inline constexpr ResponseCode kDeviceSpecificError = {
    6, CodeType::Error,
    u"Field device specific error|fr|Erreur spécifique instrument|de|Feldgeräte-spez.Fehler"
    u"|kt|fwi-rudodebaisu era-"};
inline constexpr ResponseCode kInvalidValueSelection = {6, CodeType::DataEntryError, u"INVALID VALUE SELECTION"};
inline constexpr ResponseCode kInWriteProtectMode = {
    7, CodeType::ModeError,
    u"In write protect mode|fr|En mode protection d'écriture|de|Schreibschutz aktiv|kt|kakikomikinnsi mo-do"};
inline constexpr ResponseCode kUpdateFail = {
    8, CodeType::Warning,
    u"Update fail|fr|La mise à jour a échoué|de|Fehlerbehebung|kt|altupude-toni siltupaisimasita"};
inline constexpr ResponseCode kUpdateInProgress = {
    8, CodeType::Warning,
    u"Update In progress|fr|Mise à jour en cours|de|Aktualis.in Arbeit|kt|altupude-to ziltukoutyuudesu"};
inline constexpr ResponseCode kAccessRestricted = {
    16, CodeType::ModeError, u"Access restricted|fr|Accès limité|de|Zugriff eingeschr|kt|siyouseigennsareteimasu"};

}  // namespace qx::commands

// The page's own words in each language the user may choose; the device's
// labels, values and help come from the session in the same language.
const TEXTS = {
  en: {
    language: 'Language', parameter: 'Parameter', value: 'Value', unit: 'Unit', help: 'Help',
    help_hint: 'Select a parameter to see its help.', no_help: 'No help text for this item.',
    frames: 'HART frames', close: 'Close', command: 'Command', request: 'Request', reply: 'Reply',
    response: 'Response', status: 'Status', access: 'Access', device_status: 'Device status',
    round_trip: 'Round trip', current_value: 'Current value', new_value: 'New value',
    confirm_question: 'Send this value to the device?', transcript: 'Transcript', cancel: 'Cancel',
    continue: 'Continue', send: 'Send to device', back: 'Back', done: 'Done', abort: 'Abort',
    procedure: 'Device procedure', edit: 'Edit', read_only: 'read only', not_valid: 'not valid',
    not_read: 'not read', edited: 'not written', changed: 'changed', live: 'live', limits: 'Limits',
    characters: 'characters at most', connected: 'Connected', connecting: 'Connecting…',
    no_answer: 'No answer from the device', not_reached: 'Device not reached, trying again',
    server_lost: 'Server not reachable, trying again', status_ok: 'OK', answered: 'Device answered',
    refused_by_device: 'The device refused the value', not_written: 'Not written',
    reread: 'Read again',
    completed: 'completed', aborted: 'aborted', failed: 'failed', run: 'Run', writing: 'Sending…',
    simulated_meter: 'simulated meter',
  },
  de: {
    language: 'Sprache', parameter: 'Parameter', value: 'Wert', unit: 'Einheit', help: 'Hilfe',
    help_hint: 'Parameter auswählen, um die Hilfe zu sehen.', no_help: 'Kein Hilfetext für diesen Eintrag.',
    frames: 'HART-Telegramme', close: 'Schließen', command: 'Kommando', request: 'Anfrage', reply: 'Antwort',
    response: 'Rückmeldung', status: 'Status', access: 'Zugriff', device_status: 'Gerätestatus',
    round_trip: 'Umlaufzeit', current_value: 'Aktueller Wert', new_value: 'Neuer Wert',
    confirm_question: 'Diesen Wert zum Gerät senden?', transcript: 'Protokoll', cancel: 'Abbrechen',
    continue: 'Weiter', send: 'Zum Gerät senden', back: 'Zurück', done: 'Fertig', abort: 'Abbrechen',
    procedure: 'Geräteprozedur', edit: 'Ändern', read_only: 'nur lesen', not_valid: 'nicht gültig',
    not_read: 'nicht gelesen', edited: 'nicht geschrieben', changed: 'geändert', live: 'live', limits: 'Grenzen',
    characters: 'Zeichen höchstens', connected: 'Verbunden', connecting: 'Verbinde…',
    no_answer: 'Keine Antwort vom Gerät', not_reached: 'Gerät nicht erreicht, neuer Versuch',
    server_lost: 'Server nicht erreichbar, neuer Versuch', status_ok: 'OK', answered: 'Gerät antwortete',
    refused_by_device: 'Das Gerät hat den Wert abgelehnt', not_written: 'Nicht geschrieben',
    reread: 'Neu gelesen',
    completed: 'abgeschlossen', aborted: 'abgebrochen', failed: 'fehlgeschlagen', run: 'Ausführen',
    writing: 'Sende…', simulated_meter: 'simuliertes Messgerät',
  },
  fr: {
    language: 'Langue', parameter: 'Paramètre', value: 'Valeur', unit: 'Unité', help: 'Aide',
    help_hint: 'Choisir un paramètre pour voir son aide.', no_help: 'Pas d’aide pour cet élément.',
    frames: 'Trames HART', close: 'Fermer', command: 'Commande', request: 'Requête', reply: 'Réponse',
    response: 'Code réponse', status: 'État', access: 'Accès', device_status: 'État appareil',
    round_trip: 'Aller-retour', current_value: 'Valeur actuelle', new_value: 'Nouvelle valeur',
    confirm_question: 'Envoyer cette valeur à l’appareil ?', transcript: 'Journal', cancel: 'Annuler',
    continue: 'Continuer', send: 'Envoyer', back: 'Retour', done: 'Terminé', abort: 'Interrompre',
    procedure: 'Procédure de l’appareil', edit: 'Modifier', read_only: 'lecture seule', not_valid: 'non valide',
    not_read: 'non lu', edited: 'non écrit', changed: 'modifié', live: 'direct', limits: 'Limites',
    characters: 'caractères au plus', connected: 'Connecté', connecting: 'Connexion…',
    no_answer: 'Pas de réponse de l’appareil', not_reached: 'Appareil non joint, nouvel essai',
    server_lost: 'Serveur injoignable, nouvel essai', status_ok: 'OK', answered: 'Réponse de l’appareil',
    refused_by_device: 'L’appareil a refusé la valeur', not_written: 'Non écrit',
    reread: 'Relu',
    completed: 'terminée', aborted: 'interrompue', failed: 'échouée', run: 'Lancer', writing: 'Envoi…',
    simulated_meter: 'appareil simulé',
  },
  it: {
    language: 'Lingua', parameter: 'Parametro', value: 'Valore', unit: 'Unità', help: 'Guida',
    help_hint: 'Scegliere un parametro per vederne la guida.', no_help: 'Nessuna guida per questa voce.',
    frames: 'Telegrammi HART', close: 'Chiudi', command: 'Comando', request: 'Richiesta', reply: 'Risposta',
    response: 'Codice risposta', status: 'Stato', access: 'Accesso', device_status: 'Stato dispositivo',
    round_trip: 'Andata e ritorno', current_value: 'Valore attuale', new_value: 'Nuovo valore',
    confirm_question: 'Inviare questo valore al dispositivo?', transcript: 'Registro', cancel: 'Annulla',
    continue: 'Continua', send: 'Invia al dispositivo', back: 'Indietro', done: 'Fatto', abort: 'Interrompi',
    procedure: 'Procedura del dispositivo', edit: 'Modifica', read_only: 'sola lettura', not_valid: 'non valido',
    not_read: 'non letto', edited: 'non scritto', changed: 'modificato', live: 'live', limits: 'Limiti',
    characters: 'caratteri al massimo', connected: 'Connesso', connecting: 'Connessione…',
    no_answer: 'Nessuna risposta dal dispositivo', not_reached: 'Dispositivo non raggiunto, nuovo tentativo',
    server_lost: 'Server non raggiungibile, nuovo tentativo', status_ok: 'OK', answered: 'Risposta del dispositivo',
    refused_by_device: 'Il dispositivo ha rifiutato il valore', not_written: 'Non scritto',
    reread: 'Riletto',
    completed: 'completata', aborted: 'interrotta', failed: 'fallita', run: 'Esegui', writing: 'Invio…',
    simulated_meter: 'misuratore simulato',
  },
};

let language = 'en';

export function setLanguage(chosen) {
  language = TEXTS[chosen] ? chosen : 'en';
  document.documentElement.lang = language;
  for (const element of document.querySelectorAll('[data-text]')) element.textContent = t(element.dataset.text);
}

export function currentLanguage() { return language; }

export function t(key) { return TEXTS[language][key] ?? TEXTS.en[key] ?? key; }


// The page's own words (the strip, the panels, their buttons and notices) in the language the
// page's settings chose, French unless the player chose another: one table per language, French
// the reference, each text looked up by its key. "{name}" in a text stands for a word filled in.
// Loaded by the page before its other scripts, and by the tests with node.
"use strict";

var trizellePageTexts = (function () {
  const fr = {
    "plateau.nom": "Plateau de Trizelle",
    "plateau.description": "Dames chinoises : une \u00e9toile de 121 trous. Le menu est en haut \u00e0 gauche. " +
      "Au clavier (r\u00e9glage \u00ab jouer au clavier \u00bb) : fl\u00e8ches pour aller de trou en trou, Entr\u00e9e " +
      "pour choisir ou poser, Espace pour un saut qui en appelle d'autres, F1 \u00e0 F6 pour le menu.",
    "touche.haut": "Ligne au-dessus",
    "touche.bas": "Ligne au-dessous",
    "touche.clavier": "Clavier",
    "appui.droit": "clic droit",
    "aide": "Clic ou doigt : choisir un pion, puis son trou ; clic droit ou doigt appuy\u00e9 : saut qui en appelle " +
      "d'autres. Un joueur nomm\u00e9 \u00ab Ordinateur \u00bb est jou\u00e9 par l'ordinateur (\u00ab Ordinateur 1 \u00bb " +
      "d\u00e9butant, \u00ab Ordinateur 2 \u00bb moyen, \u00ab Ordinateur 3 \u00bb ou \u00ab Ordinateur \u00bb fort).",
    "plein-ecran": "Plein \u00e9cran",
    "plein-ecran.quitter": "Quitter le plein \u00e9cran",
    "saisie": "Texte tap\u00e9 pour le jeu",
    "fermer": "Fermer",

    "fin.statut": "La partie est termin\u00e9e (statut {status}).",
    "fin.erreur": "La partie s'est arr\u00eat\u00e9e sur une erreur ({what}).",
    "fin.recommencer": "Recommencer",
    "fin.titre": "Trizelle (termin\u00e9e)",
    "menu": "Menu du jeu",
    "menu.nouvelle-partie": "Nouvelle partie",
    "menu.sauvegarder": "Sauvegarder",
    "menu.charger": "Charger",
    "menu.annuler": "Annuler",
    "menu.a-propos": "?",
    "menu.a-propos.nom": "? (\u00e0 propos du jeu)",
    "menu.quitter": "Quitter",
    "accueil.ouvrir": "Aide",
    "accueil.titre": "Pour jouer",
    "accueil.pion": "Touchez (ou cliquez) un de vos pions, puis le trou o\u00f9 il va.",
    "accueil.chaine": "Pour un saut qui en appelle d'autres, gardez le doigt appuy\u00e9 (ou faites un clic droit) sur le trou d'arriv\u00e9e ; touchez ensuite le pion lui-m\u00eame pour finir la cha\u00eene.",
    "accueil.menu": "Les boutons \u00ab Nouvelle partie \u00bb, \u00ab Sauvegarder \u00bb, \u00ab Charger \u00bb, \u00ab Annuler \u00bb, \u00ab ? \u00bb et \u00ab Quitter \u00bb font ce que font les lignes du menu en haut \u00e0 gauche du plateau.",
    "accueil.compris": "Compris",

    "reglages": "R\u00e9glages",
    "reglages.hints": "trous o\u00f9 le pion choisi peut aller",
    "reglages.trace": "trace du dernier coup",
    "reglages.epais": "anneau et marques plus \u00e9pais",
    "reglages.couleurs": "couleurs",
    "reglages.standard": "standard",
    "reglages.daltonien": "daltonien (num\u00e9rot\u00e9es)",
    "reglages.langue": "langue",
    "reglages.clavier": "jouer au clavier (fl\u00e8ches, Entr\u00e9e, Espace, F1 \u00e0 F6)",
    "reglages.taille": "taille",
    "reglages.ajustee": "ajust\u00e9e \u00e0 la page",
    "reglages.fois": "{zoom} fois (faire d\u00e9filer)",
    "reglages.regles": "r\u00e8gles",
    "regles.saut-court": "sauts courts",
    "regles.verrouillee": "zone verrouill\u00e9e",
    "regles.antiblocage": "anti-blocage",
    "regles.une-branche": "une branche \u00e0 deux",
    "reglages.separateur": " ; ",

    "adresse.cite": "\u00ab {word} \u00bb",
    "adresse.mal-codee": "adresse mal cod\u00e9e : {word}",
    "adresse.palette": "palette inconnue : {word} (standard ou daltonien)",
    "adresse.vitesse": "une seule vitesse : {word} est de trop",
    "adresse.ignore": "ignor\u00e9 dans l'adresse : {word} (elle ne porte que la vitesse, hints, trace et palette)",

    "parties": "Parties",
    "parties.titre": "Parties sauvegard\u00e9es",
    "parties.note": "Elles restent dans ce navigateur. Exportez-les pour les garder ailleurs ou les jouer sur un " +
      "autre appareil ; une partie import\u00e9e se reprend par \u00ab Charger \u00bb.",
    "parties.tout-exporter": "Tout exporter",
    "parties.importer": "Importer une partie\u2026",
    "parties.exporter": "Exporter",
    "parties.aucune": "Aucune partie sauvegard\u00e9e pour l'instant.",
    "parties.inchangees": "Les parties sauvegard\u00e9es n'ont pas chang\u00e9.",
    "parties.intapable": "Le nom \u00ab {name} \u00bb ne peut pas se taper dans le jeu : renommez le fichier.",
    "parties.modele": "\u00ab {name} \u00bb est le nom r\u00e9serv\u00e9 au mod\u00e8le des nouvelles parties.",
    "parties.pas-une-partie": "\u00ab {name} \u00bb n'est pas une partie sauvegard\u00e9e : sa premi\u00e8re ligne n'est " +
      "pas \u00ab *Ne pas modifier* \u00bb.",
    "parties.hors-format": "\u00ab {name} \u00bb ne se charge pas : le jeu s'y arr\u00eaterait sur l'erreur {status} " +
      "(une valeur hors du format des parties).",
    "parties.dossier": "\u00ab {name} \u00bb n'est pas un nom de fichier : c'est celui d'un dossier. Renommez le fichier.",
    "parties.echec": "\u00ab {name} \u00bb n'a pas pu \u00eatre enregistr\u00e9 (erreur {status}).",
    "parties.trop-grand": "\u00ab {name} \u00bb est bien trop grand pour une partie.",
    "parties.remplacer": "Une partie \u00ab {name} \u00bb est d\u00e9j\u00e0 sauvegard\u00e9e. La remplacer ?",
    "parties.rien": "Rien n'a \u00e9t\u00e9 import\u00e9.",
    "parties.importee": "\u00ab {name} \u00bb est import\u00e9e : \u00ab Charger \u00bb la reprend sous ce nom.",
    "parties.visite": "\u00ab {name} \u00bb est import\u00e9e pour cette visite, mais le navigateur n'a pas pu la garder.",
    "parties.pas-pret": "Le jeu n'est pas encore pr\u00eat.",
    "parties.non-gardees": "Le navigateur ne garde pas les parties de cette page : exportez celles que vous " +
      "voulez garder.",

    "en-ligne": "En ligne",
    "en-ligne.titre": "Partie en ligne",
    "en-ligne.serveur": "Serveur",
    "en-ligne.serveur-exemple": "ws://machine:port",
    "en-ligne.lien": "Lien d'une partie",
    "en-ligne.lien-exemple": "lien partag\u00e9",
    "en-ligne.creer": "Cr\u00e9er une partie",
    "en-ligne.rejoindre": "Rejoindre",
    "en-ligne.partage": "Lien \u00e0 partager",
    "en-ligne.copier": "Copier",
    "en-ligne.salle": "Dans la salle",
    "en-ligne.place": "{seat}. {name} : {state}",
    "en-ligne.libre": "libre",
    "en-ligne.cette-machine": "cette machine",
    "en-ligne.present": "pr\u00e9sent",
    "en-ligne.absent": "absent",
    "en-ligne.regarde": "1 autre machine regarde",
    "en-ligne.regardent": "{count} autres machines regardent",
    "en-ligne.ici": " (ici)",
    "en-ligne.pris": " (pris)",
    "en-ligne.prendre": "Prendre",
    "en-ligne.pas-commencee": "Connect\u00e9 ; la partie n'a pas encore commenc\u00e9.",
    "en-ligne.finie": "La partie est finie.",
    "en-ligne.tour": "Au tour du joueur {seat}.",
    "en-ligne.aucune-partie": "Ce lien ne nomme aucune partie.",
    "en-ligne.adresse": "Adresse du serveur : ws://machine:port",
    "en-ligne.connexion": "Connexion\u2026",
    "en-ligne.pas-de-connexion": "Pas de connexion : {error}",
    "en-ligne.copie": "Lien copi\u00e9.",
    "en-ligne.nommez": "Nommez les joueurs : la partie sera cr\u00e9\u00e9e ensuite.",
    "en-ligne.lien-refuse": "lien refus\u00e9 : {link} (page#online=ws://HOTE:PORT&room=SALLE)",
    "en-ligne.script-manque": "le script de la partie en ligne manque",
    "en-ligne.pas-ouverte": "cette partie ne peut pas s'ouvrir sur cette page",

    "attente": "\u00c0 vous",
    "reprise.titre": "Partie en cours",
    "reprise.offre": "Une partie ({names}) s'est arr\u00eat\u00e9e au dernier tour jou\u00e9.",
    "reprise.reprendre": "Reprendre la partie",
    "reprise.nouvelle": "Nouvelle partie",
    "reprise.faite": "La partie reprend au dernier tour jou\u00e9.",
    "version.nouvelle": "Nouvelle version",
    "version.recharger": "recharger",
    "en-ligne.bureau": "Pour le jeu sur ordinateur (--join)",
    "en-ligne.injoignable": "Le serveur {server} ne r\u00e9pond pas : v\u00e9rifiez son adresse (ws://machine:port, le port WebSocket du serveur) et qu'il est en marche.",
    "en-ligne.inconnue": "Ce serveur ne conna\u00eet pas cette partie : le lien est incomplet, ou la partie a \u00e9t\u00e9 cr\u00e9\u00e9e sur un autre serveur.",
    "en-ligne.place-prise": "Cette place est d\u00e9j\u00e0 prise par une autre machine : choisissez-en une autre.",
    "en-ligne.arretee": "La partie en ligne s'est arr\u00eat\u00e9e : {error}",
    "en-ligne.sans-reseau": "Jouer sans r\u00e9seau",
    "en-ligne.revenir": "Revenir \u00e0 la partie",
  };

  const en = {
    "plateau.nom": "Trizelle board",
    "plateau.description": "Chinese checkers: a star of 121 holes. The menu is at the top left. " +
      "By keyboard (setting \u201cplay by keyboard\u201d): arrows to go from hole to hole, Enter to choose or " +
      "place, Space for a jump that calls for more, F1 to F6 for the menu.",
    "touche.haut": "Line above",
    "touche.bas": "Line below",
    "touche.clavier": "Keyboard",
    "appui.droit": "right click",
    "aide": "Click or finger: choose a peg, then its hole; right click or finger held: a jump that calls for " +
      "more. A player named \u201cComputer\u201d is played by the computer (\u201cComputer 1\u201d beginner, " +
      "\u201cComputer 2\u201d medium, \u201cComputer 3\u201d or \u201cComputer\u201d strong).",
    "plein-ecran": "Full screen",
    "plein-ecran.quitter": "Leave full screen",
    "saisie": "Text typed for the game",
    "fermer": "Close",

    "fin.statut": "The game has ended (status {status}).",
    "fin.erreur": "The game stopped on an error ({what}).",
    "fin.recommencer": "Start again",
    "fin.titre": "Trizelle (ended)",
    "menu": "Game menu",
    "menu.nouvelle-partie": "New game",
    "menu.sauvegarder": "Save",
    "menu.charger": "Load",
    "menu.annuler": "Undo",
    "menu.a-propos": "?",
    "menu.a-propos.nom": "? (about the game)",
    "menu.quitter": "Quit",
    "accueil.ouvrir": "Help",
    "accueil.titre": "How to play",
    "accueil.pion": "Tap (or click) one of your pieces, then the hole it goes to.",
    "accueil.chaine": "For a jump that calls for more, keep the finger pressed (or right-click) on the hole it lands in; then tap the piece itself to end the chain.",
    "accueil.menu": "The buttons \u201cNew game\u201d, \u201cSave\u201d, \u201cLoad\u201d, \u201cUndo\u201d, \u201c?\u201d and \u201cQuit\u201d do what the lines of the menu at the top left of the board do.",
    "accueil.compris": "Got it",

    "reglages": "Settings",
    "reglages.hints": "holes the chosen peg can go to",
    "reglages.trace": "trace of the last move",
    "reglages.epais": "thicker ring and marks",
    "reglages.couleurs": "colours",
    "reglages.standard": "standard",
    "reglages.daltonien": "colour-blind (numbered)",
    "reglages.langue": "language",
    "reglages.clavier": "play by keyboard (arrows, Enter, Space, F1 to F6)",
    "reglages.taille": "size",
    "reglages.ajustee": "fitted to the page",
    "reglages.fois": "{zoom} times (scroll)",
    "reglages.regles": "rules",
    "regles.saut-court": "short jumps",
    "regles.verrouillee": "goal lock",
    "regles.antiblocage": "anti-block",
    "regles.une-branche": "one branch each",
    "reglages.separateur": "; ",

    "adresse.cite": "\u201c{word}\u201d",
    "adresse.mal-codee": "badly encoded address: {word}",
    "adresse.palette": "unknown palette: {word} (standard or daltonien)",
    "adresse.vitesse": "a single pace: {word} is one too many",
    "adresse.ignore": "ignored in the address: {word} (it carries only the pace, hints, trace and palette)",

    "parties": "Games",
    "parties.titre": "Saved games",
    "parties.note": "They stay in this browser. Export them to keep them elsewhere or to play them on another " +
      "device; an imported game is taken up again with \u201cLoad\u201d.",
    "parties.tout-exporter": "Export all",
    "parties.importer": "Import a game\u2026",
    "parties.exporter": "Export",
    "parties.aucune": "No saved game yet.",
    "parties.inchangees": "The saved games have not changed.",
    "parties.intapable": "The name \u201c{name}\u201d cannot be typed in the game: rename the file.",
    "parties.modele": "\u201c{name}\u201d is the name kept for the template of new games.",
    "parties.pas-une-partie": "\u201c{name}\u201d is not a saved game: its first line is not " +
      "\u201c*Ne pas modifier*\u201d.",
    "parties.hors-format": "\u201c{name}\u201d does not load: the game would stop on it with error {status} " +
      "(a value outside the format of games).",
    "parties.dossier": "\u201c{name}\u201d is not a file's name: it is a folder's. Rename the file.",
    "parties.echec": "\u201c{name}\u201d could not be stored (error {status}).",
    "parties.trop-grand": "\u201c{name}\u201d is far too large for a game.",
    "parties.remplacer": "A game \u201c{name}\u201d is saved already. Replace it?",
    "parties.rien": "Nothing was imported.",
    "parties.importee": "\u201c{name}\u201d is imported: \u201cLoad\u201d takes it up under this name.",
    "parties.visite": "\u201c{name}\u201d is imported for this visit, but the browser could not keep it.",
    "parties.pas-pret": "The game is not ready yet.",
    "parties.non-gardees": "The browser keeps no games of this page: export the ones you want to keep.",

    "en-ligne": "Online",
    "en-ligne.titre": "Online game",
    "en-ligne.serveur": "Server",
    "en-ligne.serveur-exemple": "ws://host:port",
    "en-ligne.lien": "A game's link",
    "en-ligne.lien-exemple": "shared link",
    "en-ligne.creer": "Create a game",
    "en-ligne.rejoindre": "Join",
    "en-ligne.partage": "Link to share",
    "en-ligne.copier": "Copy",
    "en-ligne.salle": "In the room",
    "en-ligne.place": "{seat}. {name}: {state}",
    "en-ligne.libre": "free",
    "en-ligne.cette-machine": "this machine",
    "en-ligne.present": "present",
    "en-ligne.absent": "away",
    "en-ligne.regarde": "1 other machine is watching",
    "en-ligne.regardent": "{count} other machines are watching",
    "en-ligne.ici": " (here)",
    "en-ligne.pris": " (taken)",
    "en-ligne.prendre": "Take",
    "en-ligne.pas-commencee": "Connected; the game has not started yet.",
    "en-ligne.finie": "The game is over.",
    "en-ligne.tour": "Player {seat}'s turn.",
    "en-ligne.aucune-partie": "This link names no game.",
    "en-ligne.adresse": "Server address: ws://host:port",
    "en-ligne.connexion": "Connecting\u2026",
    "en-ligne.pas-de-connexion": "No connection: {error}",
    "en-ligne.copie": "Link copied.",
    "en-ligne.nommez": "Name the players: the game will be created then.",
    "en-ligne.lien-refuse": "link refused: {link} (page#online=ws://HOST:PORT&room=ROOM)",
    "en-ligne.script-manque": "the online game's script is missing",
    "en-ligne.pas-ouverte": "this game cannot be opened on this page",

    "attente": "Your turn",
    "reprise.titre": "Game in progress",
    "reprise.offre": "A game ({names}) stopped at its last completed turn.",
    "reprise.reprendre": "Resume the game",
    "reprise.nouvelle": "New game",
    "reprise.faite": "The game resumes at its last completed turn.",
    "version.nouvelle": "New version",
    "version.recharger": "reload",
    "en-ligne.bureau": "For the desktop game (--join)",
    "en-ligne.injoignable": "The server {server} does not answer: check its address (ws://machine:port, the server's WebSocket port) and that it is running.",
    "en-ligne.inconnue": "This server does not know this game: the link is incomplete, or the game was created on another server.",
    "en-ligne.place-prise": "This seat is already taken by another machine: choose another one.",
    "en-ligne.arretee": "The online game stopped: {error}",
    "en-ligne.sans-reseau": "Play without the network",
    "en-ligne.revenir": "Back to the game",
  };

  const de = {
    "plateau.nom": "Trizelle-Spielbrett",
    "plateau.description": "Sternhalma: ein Stern aus 121 L\u00f6chern. Das Men\u00fc ist oben links. " +
      "Mit der Tastatur (Einstellung \u00bbmit der Tastatur spielen\u00ab): Pfeile von Loch zu Loch, Eingabe zum " +
      "W\u00e4hlen oder Setzen, Leertaste f\u00fcr einen Sprung, der weitere erlaubt, F1 bis F6 f\u00fcr das Men\u00fc.",
    "touche.haut": "Zeile dar\u00fcber",
    "touche.bas": "Zeile darunter",
    "touche.clavier": "Tastatur",
    "appui.droit": "Rechtsklick",
    "aide": "Klick oder Finger: einen Stein w\u00e4hlen, dann sein Loch; Rechtsklick oder gehaltener Finger: ein " +
      "Sprung, der weitere erlaubt. Ein Spieler namens \u00bbComputer\u00ab wird vom Computer gespielt " +
      "(\u00bbComputer 1\u00ab Anf\u00e4nger, \u00bbComputer 2\u00ab mittel, \u00bbComputer 3\u00ab oder \u00bbComputer\u00ab stark).",
    "plein-ecran": "Vollbild",
    "plein-ecran.quitter": "Vollbild verlassen",
    "saisie": "F\u00fcr das Spiel getippter Text",
    "fermer": "Schlie\u00dfen",

    "fin.statut": "Das Spiel ist beendet (Status {status}).",
    "fin.erreur": "Das Spiel ist mit einem Fehler stehen geblieben ({what}).",
    "fin.recommencer": "Neu beginnen",
    "fin.titre": "Trizelle (beendet)",
    "menu": "Spielmen\u00fc",
    "menu.nouvelle-partie": "Neues Spiel",
    "menu.sauvegarder": "Speichern",
    "menu.charger": "Laden",
    "menu.annuler": "R\u00fcckg\u00e4ngig",
    "menu.a-propos": "?",
    "menu.a-propos.nom": "? (\u00fcber das Spiel)",
    "menu.quitter": "Beenden",
    "accueil.ouvrir": "Hilfe",
    "accueil.titre": "So wird gespielt",
    "accueil.pion": "Tippen (oder klicken) Sie auf einen Ihrer Steine, dann auf das Loch, in das er soll.",
    "accueil.chaine": "F\u00fcr einen Sprung, dem weitere folgen, halten Sie den Finger auf dem Zielloch gedr\u00fcckt (oder klicken Sie rechts); tippen Sie danach auf den Stein selbst, um die Kette zu beenden.",
    "accueil.menu": "Die Kn\u00f6pfe \u00bbNeues Spiel\u00ab, \u00bbSpeichern\u00ab, \u00bbLaden\u00ab, \u00bbR\u00fcckg\u00e4ngig\u00ab, \u00bb?\u00ab und \u00bbBeenden\u00ab tun, was die Zeilen des Men\u00fcs oben links am Brett tun.",
    "accueil.compris": "Verstanden",

    "reglages": "Einstellungen",
    "reglages.hints": "L\u00f6cher, in die der gew\u00e4hlte Stein ziehen kann",
    "reglages.trace": "Spur des letzten Zugs",
    "reglages.epais": "dickerer Ring und Marken",
    "reglages.couleurs": "Farben",
    "reglages.standard": "Standard",
    "reglages.daltonien": "farbenblind (nummeriert)",
    "reglages.langue": "Sprache",
    "reglages.clavier": "mit der Tastatur spielen (Pfeile, Eingabe, Leertaste, F1 bis F6)",
    "reglages.taille": "Gr\u00f6\u00dfe",
    "reglages.ajustee": "an die Seite angepasst",
    "reglages.fois": "{zoom}-fach (rollen)",
    "reglages.regles": "Regeln",
    "regles.saut-court": "kurze Spr\u00fcnge",
    "regles.verrouillee": "Zielsperre",
    "regles.antiblocage": "Anti-Blockade",
    "regles.une-branche": "eine Spitze je Spieler",
    "reglages.separateur": "; ",

    "adresse.cite": "\u00bb{word}\u00ab",
    "adresse.mal-codee": "falsch kodierte Adresse: {word}",
    "adresse.palette": "unbekannte Palette: {word} (standard oder daltonien)",
    "adresse.vitesse": "nur ein Tempo: {word} ist zu viel",
    "adresse.ignore": "in der Adresse \u00fcbergangen: {word} (sie tr\u00e4gt nur das Tempo, hints, trace und palette)",

    "parties": "Partien",
    "parties.titre": "Gespeicherte Partien",
    "parties.note": "Sie bleiben in diesem Browser. Exportieren Sie sie, um sie anderswo aufzubewahren oder auf " +
      "einem anderen Ger\u00e4t zu spielen; eine importierte Partie wird mit \u00bbLaden\u00ab fortgesetzt.",
    "parties.tout-exporter": "Alle exportieren",
    "parties.importer": "Partie importieren\u2026",
    "parties.exporter": "Exportieren",
    "parties.aucune": "Noch keine gespeicherte Partie.",
    "parties.inchangees": "Die gespeicherten Partien sind unver\u00e4ndert.",
    "parties.intapable": "Der Name \u00bb{name}\u00ab l\u00e4sst sich im Spiel nicht tippen: benennen Sie die Datei um.",
    "parties.modele": "\u00bb{name}\u00ab ist der Name, der der Vorlage neuer Partien vorbehalten ist.",
    "parties.pas-une-partie": "\u00bb{name}\u00ab ist keine gespeicherte Partie: ihre erste Zeile ist nicht " +
      "\u00bb*Ne pas modifier*\u00ab.",
    "parties.hors-format": "\u00bb{name}\u00ab l\u00e4dt nicht: das Spiel bliebe daran mit Fehler {status} stehen " +
      "(ein Wert au\u00dferhalb des Formats der Partien).",
    "parties.dossier": "\u00bb{name}\u00ab ist kein Dateiname: es ist der eines Ordners. Benennen Sie die Datei um.",
    "parties.echec": "\u00bb{name}\u00ab konnte nicht gespeichert werden (Fehler {status}).",
    "parties.trop-grand": "\u00bb{name}\u00ab ist viel zu gro\u00df f\u00fcr eine Partie.",
    "parties.remplacer": "Eine Partie \u00bb{name}\u00ab ist schon gespeichert. Ersetzen?",
    "parties.rien": "Nichts wurde importiert.",
    "parties.importee": "\u00bb{name}\u00ab ist importiert: \u00bbLaden\u00ab setzt sie unter diesem Namen fort.",
    "parties.visite": "\u00bb{name}\u00ab ist f\u00fcr diesen Besuch importiert, aber der Browser konnte sie nicht behalten.",
    "parties.pas-pret": "Das Spiel ist noch nicht bereit.",
    "parties.non-gardees": "Der Browser beh\u00e4lt keine Partien dieser Seite: exportieren Sie die, die Sie " +
      "behalten wollen.",

    "en-ligne": "Online",
    "en-ligne.titre": "Online-Partie",
    "en-ligne.serveur": "Server",
    "en-ligne.serveur-exemple": "ws://rechner:port",
    "en-ligne.lien": "Link einer Partie",
    "en-ligne.lien-exemple": "geteilter Link",
    "en-ligne.creer": "Partie erstellen",
    "en-ligne.rejoindre": "Beitreten",
    "en-ligne.partage": "Link zum Teilen",
    "en-ligne.copier": "Kopieren",
    "en-ligne.salle": "Im Raum",
    "en-ligne.place": "{seat}. {name}: {state}",
    "en-ligne.libre": "frei",
    "en-ligne.cette-machine": "dieser Rechner",
    "en-ligne.present": "da",
    "en-ligne.absent": "abwesend",
    "en-ligne.regarde": "1 anderer Rechner schaut zu",
    "en-ligne.regardent": "{count} andere Rechner schauen zu",
    "en-ligne.ici": " (hier)",
    "en-ligne.pris": " (vergeben)",
    "en-ligne.prendre": "Nehmen",
    "en-ligne.pas-commencee": "Verbunden; die Partie hat noch nicht begonnen.",
    "en-ligne.finie": "Die Partie ist zu Ende.",
    "en-ligne.tour": "Spieler {seat} ist am Zug.",
    "en-ligne.aucune-partie": "Dieser Link nennt keine Partie.",
    "en-ligne.adresse": "Adresse des Servers: ws://rechner:port",
    "en-ligne.connexion": "Verbindung\u2026",
    "en-ligne.pas-de-connexion": "Keine Verbindung: {error}",
    "en-ligne.copie": "Link kopiert.",
    "en-ligne.nommez": "Nennen Sie die Spieler: danach wird die Partie erstellt.",
    "en-ligne.lien-refuse": "Link abgelehnt: {link} (page#online=ws://RECHNER:PORT&room=RAUM)",
    "en-ligne.script-manque": "das Skript des Online-Spiels fehlt",
    "en-ligne.pas-ouverte": "diese Partie l\u00e4sst sich auf dieser Seite nicht \u00f6ffnen",

    "attente": "Du bist dran",
    "reprise.titre": "Laufende Partie",
    "reprise.offre": "Eine Partie ({names}) ist nach dem letzten gespielten Zug stehen geblieben.",
    "reprise.reprendre": "Partie fortsetzen",
    "reprise.nouvelle": "Neue Partie",
    "reprise.faite": "Die Partie geht nach dem letzten gespielten Zug weiter.",
    "version.nouvelle": "Neue Version",
    "version.recharger": "neu laden",
    "en-ligne.bureau": "F\u00fcr das Spiel am Computer (--join)",
    "en-ligne.injoignable": "Der Server {server} antwortet nicht: Pr\u00fcfe seine Adresse (ws://Rechner:Port, der WebSocket-Port des Servers) und ob er l\u00e4uft.",
    "en-ligne.inconnue": "Dieser Server kennt diese Partie nicht: Der Link ist unvollst\u00e4ndig, oder die Partie wurde auf einem anderen Server erstellt.",
    "en-ligne.place-prise": "Dieser Platz ist schon von einem anderen Rechner belegt: W\u00e4hle einen anderen.",
    "en-ligne.arretee": "Die Online-Partie ist beendet: {error}",
    "en-ligne.sans-reseau": "Ohne Netzwerk spielen",
    "en-ligne.revenir": "Zur\u00fcck zur Partie",
  };

  const es = {
    "plateau.nom": "Tablero de Trizelle",
    "plateau.description": "Damas chinas: una estrella de 121 agujeros. El men\u00fa est\u00e1 arriba a la izquierda. " +
      "Con el teclado (ajuste \u00abjugar con el teclado\u00bb): flechas para ir de agujero en agujero, Intro para " +
      "elegir o poner, Espacio para un salto que pide otros, F1 a F6 para el men\u00fa.",
    "touche.haut": "L\u00ednea de arriba",
    "touche.bas": "L\u00ednea de abajo",
    "touche.clavier": "Teclado",
    "appui.droit": "clic derecho",
    "aide": "Clic o dedo: elegir una ficha, luego su agujero; clic derecho o dedo mantenido: un salto que pide " +
      "otros. Un jugador llamado \u00abComputadora\u00bb lo juega la computadora (\u00abComputadora 1\u00bb principiante, " +
      "\u00abComputadora 2\u00bb medio, \u00abComputadora 3\u00bb o \u00abComputadora\u00bb fuerte).",
    "plein-ecran": "Pantalla completa",
    "plein-ecran.quitter": "Salir de pantalla completa",
    "saisie": "Texto tecleado para el juego",
    "fermer": "Cerrar",

    "fin.statut": "La partida ha terminado (estado {status}).",
    "fin.erreur": "La partida se detuvo por un error ({what}).",
    "fin.recommencer": "Volver a empezar",
    "fin.titre": "Trizelle (terminada)",
    "menu": "Men\u00fa del juego",
    "menu.nouvelle-partie": "Nueva partida",
    "menu.sauvegarder": "Guardar",
    "menu.charger": "Cargar",
    "menu.annuler": "Deshacer",
    "menu.a-propos": "?",
    "menu.a-propos.nom": "? (acerca del juego)",
    "menu.quitter": "Salir",
    "accueil.ouvrir": "Ayuda",
    "accueil.titre": "C\u00f3mo jugar",
    "accueil.pion": "Toque (o haga clic en) una de sus fichas y luego el agujero al que va.",
    "accueil.chaine": "Para un salto que llama a otros, mantenga el dedo pulsado (o haga clic derecho) en el agujero de llegada; toque despu\u00e9s la propia ficha para terminar la cadena.",
    "accueil.menu": "Los botones \u00abNueva partida\u00bb, \u00abGuardar\u00bb, \u00abCargar\u00bb, \u00abDeshacer\u00bb, \u00ab?\u00bb y \u00abSalir\u00bb hacen lo que hacen las l\u00edneas del men\u00fa arriba a la izquierda del tablero.",
    "accueil.compris": "Entendido",

    "reglages": "Ajustes",
    "reglages.hints": "agujeros adonde puede ir la ficha elegida",
    "reglages.trace": "rastro del \u00faltimo movimiento",
    "reglages.epais": "anillo y marcas m\u00e1s gruesos",
    "reglages.couleurs": "colores",
    "reglages.standard": "est\u00e1ndar",
    "reglages.daltonien": "dalt\u00f3nico (numerados)",
    "reglages.langue": "idioma",
    "reglages.clavier": "jugar con el teclado (flechas, Intro, Espacio, F1 a F6)",
    "reglages.taille": "tama\u00f1o",
    "reglages.ajustee": "ajustado a la p\u00e1gina",
    "reglages.fois": "{zoom} veces (desplazar)",
    "reglages.regles": "reglas",
    "regles.saut-court": "saltos cortos",
    "regles.verrouillee": "meta cerrada",
    "regles.antiblocage": "antibloqueo",
    "regles.une-branche": "una punta cada uno",
    "reglages.separateur": "; ",

    "adresse.cite": "\u00ab{word}\u00bb",
    "adresse.mal-codee": "direcci\u00f3n mal codificada: {word}",
    "adresse.palette": "paleta desconocida: {word} (standard o daltonien)",
    "adresse.vitesse": "una sola velocidad: {word} sobra",
    "adresse.ignore": "ignorado en la direcci\u00f3n: {word} (solo lleva la velocidad, hints, trace y palette)",

    "parties": "Partidas",
    "parties.titre": "Partidas guardadas",
    "parties.note": "Se quedan en este navegador. Exp\u00f3rtelas para guardarlas en otro sitio o jugarlas en otro " +
      "aparato; una partida importada se reanuda con \u00abCargar\u00bb.",
    "parties.tout-exporter": "Exportar todas",
    "parties.importer": "Importar una partida\u2026",
    "parties.exporter": "Exportar",
    "parties.aucune": "Todav\u00eda no hay ninguna partida guardada.",
    "parties.inchangees": "Las partidas guardadas no han cambiado.",
    "parties.intapable": "El nombre \u00ab{name}\u00bb no se puede teclear en el juego: cambie el nombre del archivo.",
    "parties.modele": "\u00ab{name}\u00bb es el nombre reservado a la plantilla de las partidas nuevas.",
    "parties.pas-une-partie": "\u00ab{name}\u00bb no es una partida guardada: su primera l\u00ednea no es " +
      "\u00ab*Ne pas modifier*\u00bb.",
    "parties.hors-format": "\u00ab{name}\u00bb no se carga: el juego se detendr\u00eda en \u00e9l con el error {status} " +
      "(un valor fuera del formato de las partidas).",
    "parties.dossier": "\u00ab{name}\u00bb no es un nombre de archivo: es el de una carpeta. Cambie el nombre del archivo.",
    "parties.echec": "\u00ab{name}\u00bb no se pudo guardar (error {status}).",
    "parties.trop-grand": "\u00ab{name}\u00bb es demasiado grande para una partida.",
    "parties.remplacer": "Ya hay una partida \u00ab{name}\u00bb guardada. \u00bfReemplazarla?",
    "parties.rien": "No se import\u00f3 nada.",
    "parties.importee": "\u00ab{name}\u00bb est\u00e1 importada: \u00abCargar\u00bb la reanuda con este nombre.",
    "parties.visite": "\u00ab{name}\u00bb est\u00e1 importada para esta visita, pero el navegador no pudo guardarla.",
    "parties.pas-pret": "El juego todav\u00eda no est\u00e1 listo.",
    "parties.non-gardees": "El navegador no guarda las partidas de esta p\u00e1gina: exporte las que quiera guardar.",

    "en-ligne": "En l\u00ednea",
    "en-ligne.titre": "Partida en l\u00ednea",
    "en-ligne.serveur": "Servidor",
    "en-ligne.serveur-exemple": "ws://m\u00e1quina:puerto",
    "en-ligne.lien": "Enlace de una partida",
    "en-ligne.lien-exemple": "enlace compartido",
    "en-ligne.creer": "Crear una partida",
    "en-ligne.rejoindre": "Unirse",
    "en-ligne.partage": "Enlace para compartir",
    "en-ligne.copier": "Copiar",
    "en-ligne.salle": "En la sala",
    "en-ligne.place": "{seat}. {name}: {state}",
    "en-ligne.libre": "libre",
    "en-ligne.cette-machine": "esta m\u00e1quina",
    "en-ligne.present": "presente",
    "en-ligne.absent": "ausente",
    "en-ligne.regarde": "1 m\u00e1quina m\u00e1s mira",
    "en-ligne.regardent": "{count} m\u00e1quinas m\u00e1s miran",
    "en-ligne.ici": " (aqu\u00ed)",
    "en-ligne.pris": " (ocupado)",
    "en-ligne.prendre": "Tomar",
    "en-ligne.pas-commencee": "Conectado; la partida todav\u00eda no ha empezado.",
    "en-ligne.finie": "La partida ha terminado.",
    "en-ligne.tour": "Le toca al jugador {seat}.",
    "en-ligne.aucune-partie": "Este enlace no nombra ninguna partida.",
    "en-ligne.adresse": "Direcci\u00f3n del servidor: ws://m\u00e1quina:puerto",
    "en-ligne.connexion": "Conectando\u2026",
    "en-ligne.pas-de-connexion": "Sin conexi\u00f3n: {error}",
    "en-ligne.copie": "Enlace copiado.",
    "en-ligne.nommez": "Nombre a los jugadores: la partida se crear\u00e1 despu\u00e9s.",
    "en-ligne.lien-refuse": "enlace rechazado: {link} (page#online=ws://M\u00c1QUINA:PUERTO&room=SALA)",
    "en-ligne.script-manque": "falta el script de la partida en l\u00ednea",
    "en-ligne.pas-ouverte": "esta partida no se puede abrir en esta p\u00e1gina",

    "attente": "Te toca",
    "reprise.titre": "Partida en curso",
    "reprise.offre": "Una partida ({names}) se detuvo en el \u00faltimo turno jugado.",
    "reprise.reprendre": "Reanudar la partida",
    "reprise.nouvelle": "Nueva partida",
    "reprise.faite": "La partida se reanuda en el \u00faltimo turno jugado.",
    "version.nouvelle": "Nueva versi\u00f3n",
    "version.recharger": "recargar",
    "en-ligne.bureau": "Para el juego de escritorio (--join)",
    "en-ligne.injoignable": "El servidor {server} no responde: comprueba su direcci\u00f3n (ws://m\u00e1quina:puerto, el puerto WebSocket del servidor) y que est\u00e9 en marcha.",
    "en-ligne.inconnue": "Este servidor no conoce esta partida: el enlace est\u00e1 incompleto o la partida se cre\u00f3 en otro servidor.",
    "en-ligne.place-prise": "Este puesto ya lo ocupa otra m\u00e1quina: elige otro.",
    "en-ligne.arretee": "La partida en l\u00ednea se detuvo: {error}",
    "en-ligne.sans-reseau": "Jugar sin red",
    "en-ligne.revenir": "Volver a la partida",
  };

  const tables = { fr, en, de, es };
  // Each language by its own name, as the settings offer it.
  const names = { fr: "fran\u00e7ais", en: "English", de: "Deutsch", es: "espa\u00f1ol" };

  // The language the player chose in the settings (settings.js keeps it), French otherwise: the
  // page never takes one from the browser.
  function chosen() {
    try {
      const saved = JSON.parse(localStorage.getItem("trizelle.aids") || "{}") || {};
      return Object.hasOwn(tables, saved.langue) ? saved.langue : "fr";
    } catch (error) {
      return "fr";
    }
  }
  const language = typeof localStorage === "undefined" ? "fr" : chosen();

  // The text of `key` in `inLanguage` (the chosen one by default), "{name}" filled from `words`. A
  // key that no table has is a fault of the page, shown as such rather than hidden.
  function text(key, words, inLanguage) {
    const table = tables[inLanguage || language];
    if (!Object.hasOwn(table, key)) throw new Error(`page text missing: ${key} (${inLanguage || language})`);
    return table[key].replace(/\{(\w+)\}/g, (whole, name) =>
      (words && Object.hasOwn(words, name) ? String(words[name]) : whole));
  }

  // The page's fixed elements carry their keys: data-texte for the text, data-texte-nom for the
  // name a screen reader gives, data-texte-exemple for the field's example. The page is written in
  // French: only another language is put in.
  function translate(root) {
    if (language === "fr") return;
    for (const element of root.querySelectorAll("[data-texte]")) element.textContent = text(element.dataset.texte);
    for (const element of root.querySelectorAll("[data-texte-nom]")) {
      element.setAttribute("aria-label", text(element.dataset.texteNom));
    }
    for (const element of root.querySelectorAll("[data-texte-exemple]")) {
      element.setAttribute("placeholder", text(element.dataset.texteExemple));
    }
  }

  if (typeof document !== "undefined") {
    if (language !== "fr") document.documentElement.lang = language;
    translate(document);
  }
  return { language, tables, names, text, translate };
})();

if (typeof module !== "undefined") module.exports = trizellePageTexts;

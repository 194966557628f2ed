// The player aids on the page: a small settings panel below the board, remembered by the browser,
// and the page's query ("?250&hints&trace&palette=daltonien", read by page_address.js), turned
// into the game's command line.
(function () {
  const key = "trizelle.aids";
  const palettes = ["standard", "daltonien"];
  let saved = {};
  try { saved = JSON.parse(localStorage.getItem(key) || "{}") || {}; } catch (e) { saved = {}; }
  const aids = { hints: !!saved.hints, trace: !!saved.trace, palette: palettes.includes(saved.palette) ? saved.palette : "standard",
    epais: !!saved.epais };
  // The review of games, each the player's choice: the games' records kept (web/review.js lists
  // them), and a hint asked from the strip at a person's turn.
  const review = { journal: !!saved.journal, conseil: !!saved.conseil };
  // The language and keyboard play are the player's choice alone: the page never guesses them.
  // page_texts.js read the language from the same record, and shows the page in it.
  const texts = trizellePageTexts;
  const languages = texts.names;
  const play = { langue: texts.language, clavier: !!saved.clavier, coups: !!saved.coups };
  // The picture's size for low vision: fitted to the page, or a whole multiple that the page then
  // scrolls (platform/web/page.cpp reads it when it places the picture).
  const zooms = ["2", "3", "4"];
  const taille = zooms.includes(saved.taille) ? saved.taille : "ajustee";
  // The rules chosen instead of the game's own, each by its option's name: remembered, never in
  // the query, so that a link played elsewhere is the game as its player set it.
  const rules = { "saut-court": "regles.saut-court", verrouillee: "regles.verrouillee", antiblocage: "regles.antiblocage", "une-branche": "regles.une-branche" };
  const regles = Array.isArray(saved.regles) ? Object.keys(rules).filter((rule) => saved.regles.includes(rule)) : [];

  // The query's words win over what was remembered; the pace goes to the game first. Nothing else
  // of the query reaches the game (page_address.js): what is refused is named in the panel.
  const address = trizelleReadAddress(location.search);
  for (const aid of ["hints", "trace", "palette"]) if (address[aid] !== undefined) aids[aid] = address[aid];
  const rest = address.pace ? [address.pace] : [];
  const mistakes = address.refused;
  const args = rest.slice();
  if (aids.hints) args.push("--hints");
  if (aids.trace) args.push("--trace");
  if (aids.palette !== "standard") args.push("--palette=" + aids.palette);
  // The selection ring and the hint marks drawn thicker, for low vision.
  if (aids.epais) args.push("--epais");
  if (play.langue !== "fr") args.push("--langue=" + play.langue);
  if (play.clavier) args.push("--clavier");
  // The move list beside the board in every game, not only in a replay.
  if (play.coups) args.push("--coups");
  for (const rule of regles) args.push("--" + rule);
  if (review.journal) args.push("--journal");
  if (review.conseil) args.push("--conseil");
  // Online play, chosen in the online panel and kept in the address after "#": a room to create
  // on a server, or the seat to play in a room (the link without the seat). A room's link opened
  // again after its tab was closed mid-game resumes the seats that tab played ("&resume").
  const online = new URLSearchParams(location.hash.slice(1));
  const link = () => location.href.replace(/&seat=[^&]*/, "").replace(/&resume$/, "");
  const resumed = online.has("room") && !online.has("seat") ? resumeRecord(online) : null;
  if (online.has("online") && online.has("host")) args.push("--online", online.get("online"));
  else if (online.has("room") && online.has("seat")) {
    args.push("--join", link(), "--seat", online.get("seat"));
  } else if (resumed) {
    // A host that comes back plays its own seats again, as a guest its claimed ones: nothing new is claimed.
    args.push("--join", link());
    for (const seat of resumed.seats) args.push("--seat", String(seat));
  }
  // A record the player asked to see again (web/review.js), once: the program replays it from a
  // file of its memory, put there before it starts and reads its command line.
  const ReplayKey = "trizelle.revoir";
  let replay = null;
  try {
    replay = JSON.parse(sessionStorage.getItem(ReplayKey) || "null");
    sessionStorage.removeItem(ReplayKey);
  } catch (e) {
    replay = null;
  }
  window.Module = window.Module || {};
  if (replay && typeof replay.record === "string" && !online.has("online") && !online.has("room")) {
    const file = "/tmp/revoir.txt";
    args.push("--revoir", file);
    window.Module.trizelleReplay = { name: String(replay.name || "") };
    const bytes = Uint8Array.from(replay.record, (character) => character.charCodeAt(0) & 0xff);
    window.Module.preRun = [].concat(window.Module.preRun || [], () => window.Module.FS.writeFile(file, bytes));
  }
  window.Module.arguments = args;
  if (taille !== "ajustee") {
    window.Module.trizelleZoom = Number(taille);
    document.documentElement.classList.add("agrandi");
  }

  // The room's resume record (web/online/src/resume_record.js) when this tab is to play its seats:
  // this tab's own after a reload, or one left behind by a closed tab; not a record another open
  // tab keeps renewing, whose player is still there.
  function resumeRecord(words) {
    const room = words.get("room");
    const keyName = "trizelle.online.key." + room;
    let record = null;
    try {
      record = JSON.parse(localStorage.getItem("trizelle.online.room." + room) || "null");
      const seat = (n) => Number.isInteger(n) && n >= 1 && n <= 6;
      if (!record || typeof record.key !== "string" || !Array.isArray(record.seats) || !record.seats.every(seat)) {
        record = null;
      }
      // Renewed within its StaleMs: another tab still plays it.
      const own = record && sessionStorage.getItem(keyName) === record.key;
      if (record && !own && Date.now() - (Number(record.alive) || 0) <= 3000) record = null;
      if (record) sessionStorage.setItem(keyName, record.key);
    } catch (e) {
      record = null;
    }
    // The address says so, for the panel and for a reload.
    if (words.has("resume") !== !!record) {
      words.delete("resume");
      const hash = words.toString() + (record ? "&resume" : "");
      history.replaceState(null, "", "#" + hash);
    }
    return record;
  }

  function panel() {
    const box = document.createElement("details");
    box.id = "reglages";
    box.innerHTML =
      "<summary>" + texts.text("reglages") + "</summary>" +
      '<label><input type="checkbox" name="hints"> ' + texts.text("reglages.hints") + "</label> " +
      '<label><input type="checkbox" name="trace"> ' + texts.text("reglages.trace") + "</label> " +
      '<label><input type="checkbox" name="epais"> ' + texts.text("reglages.epais") + "</label> " +
      "<label>" + texts.text("reglages.couleurs") + ' <select name="palette"><option value="standard">' +
      texts.text("reglages.standard") + "</option>" +
      '<option value="daltonien">' + texts.text("reglages.daltonien") + "</option></select></label> " +
      "<label>" + texts.text("reglages.langue") + ' <select name="langue">' +
      Object.entries(languages).map(([code, name]) => '<option value="' + code + '" lang="' + code + '">' + name + "</option>").join("") +
      "</select></label> " +
      '<label><input type="checkbox" name="clavier"> ' + texts.text("reglages.clavier") + "</label> " +
      '<label><input type="checkbox" name="coups"> ' + texts.text("reglages.coups") + "</label> " +
      "<label>" + texts.text("reglages.taille") + ' <select name="taille"><option value="ajustee">' +
      texts.text("reglages.ajustee") + "</option>" +
      zooms.map((zoom) => '<option value="' + zoom + '">' + texts.text("reglages.fois", { zoom }) + "</option>").join("") +
      "</select></label> " +
      '<label><input type="checkbox" name="journal"> ' + texts.text("reglages.journal") + "</label> " +
      '<label><input type="checkbox" name="conseil"> ' + texts.text("reglages.conseil") + "</label> " +
      '<span class="regles">' + texts.text("reglages.regles") + " " +
      Object.entries(rules).map(([rule, key]) => '<label><input type="checkbox" name="' + rule + '"> ' + texts.text(key) + "</label>").join(" ") +
      "</span> " +
      '<span class="erreur"></span>';
    box.querySelector("[name=hints]").checked = aids.hints;
    box.querySelector("[name=trace]").checked = aids.trace;
    box.querySelector("[name=epais]").checked = aids.epais;
    box.querySelector("[name=palette]").value = palettes.includes(aids.palette) ? aids.palette : "standard";
    box.querySelector("[name=langue]").value = play.langue;
    box.querySelector("[name=clavier]").checked = play.clavier;
    box.querySelector("[name=coups]").checked = play.coups;
    box.querySelector("[name=taille]").value = taille;
    box.querySelector("[name=journal]").checked = review.journal;
    box.querySelector("[name=conseil]").checked = review.conseil;
    for (const rule of Object.keys(rules)) box.querySelector('[name="' + rule + '"]').checked = regles.includes(rule);
    box.querySelector(".erreur").textContent = mistakes.join(texts.text("reglages.separateur"));
    if (mistakes.length) box.open = true;
    // The game reads its options when it starts: a change is remembered and the page starts again.
    box.addEventListener("change", () => {
      const chosen = {
        hints: box.querySelector("[name=hints]").checked,
        trace: box.querySelector("[name=trace]").checked,
        epais: box.querySelector("[name=epais]").checked,
        palette: box.querySelector("[name=palette]").value,
        langue: box.querySelector("[name=langue]").value,
        clavier: box.querySelector("[name=clavier]").checked,
        coups: box.querySelector("[name=coups]").checked,
        taille: box.querySelector("[name=taille]").value,
        regles: Object.keys(rules).filter((rule) => box.querySelector('[name="' + rule + '"]').checked),
        journal: box.querySelector("[name=journal]").checked,
        conseil: box.querySelector("[name=conseil]").checked,
      };
      localStorage.setItem(key, JSON.stringify(chosen));
      // The game in progress is taken up again at its last completed turn (web/kept_game.js).
      if (window.Module && Module.trizelleKeptGame) Module.trizelleKeptGame.keepAcrossRestart();
      const query = rest.map(encodeURIComponent).join("&");
      location.search = query;
      if (!query) location.reload();
    });
    const help = document.getElementById("aide");
    (help ? help.parentNode : document.body).insertBefore(box, help ? help.nextSibling : null);
  }
  // The panel comes with the board, not before it: the first picture waits for nothing the page
  // can do later. A game that shows none (it refused an option) has it a second after the page.
  let built = false;
  const build = () => {
    if (built) return;
    built = true;
    panel();
  };
  document.addEventListener("trizelle-picture", build, { once: true });
  const later = () => setTimeout(build, 1000);
  if (document.readyState === "loading") document.addEventListener("DOMContentLoaded", later);
  else later();
})();

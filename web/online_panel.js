// Online play on the page, outside the picture: the server's WebSocket address, the link that
// joins a room, the "share" link to copy and the free seats to pick. Nothing of it exists until a
// player uses it (or opens a shared link): no socket, and the online script is not even loaded.
"use strict";

(() => {
  if (typeof Module === "undefined" || typeof Module._trizelle_room_open !== "function") return;
  const ServerKey = "trizelle.online.server";

  const strip = document.getElementById("commandes");
  const opener = document.createElement("button");
  opener.type = "button";
  opener.id = "ouvrir-en-ligne";
  opener.textContent = "En ligne";
  strip.insertBefore(opener, document.getElementById("ouvrir-parties"));

  const panel = document.createElement("section");
  panel.id = "en-ligne";
  panel.hidden = true;
  panel.setAttribute("aria-labelledby", "titre-en-ligne");
  panel.innerHTML = `
    <h2 id="titre-en-ligne">Partie en ligne</h2>
    <label>Serveur <input id="serveur" type="url" placeholder="ws://machine:port" spellcheck="false"></label>
    <label>Lien de la partie <input id="lien" type="text" placeholder="lien partag\u00e9" spellcheck="false"></label>
    <div class="boutons"><button type="button" id="rejoindre">Rejoindre</button>
      <button type="button" id="fermer-en-ligne">Fermer</button></div>
    <div id="partie-en-ligne" hidden>
      <label>Lien \u00e0 partager <input id="partage" type="text" readonly></label>
      <button type="button" id="copier">Copier</button>
      <ul id="places"></ul>
    </div>
    <p id="etat-en-ligne" role="status"></p>`;
  document.body.appendChild(panel);
  const style = document.createElement("style");
  style.textContent = `
    #en-ligne { position: fixed; inset: 0; margin: auto; max-width: 34em; height: fit-content;
                max-height: calc(100% - 32px); box-sizing: border-box; overflow: auto; padding: 12px 16px;
                background: #0aa; color: #000; border: 4px solid #00a; -webkit-user-select: text; user-select: text; }
    #en-ligne[hidden], #en-ligne [hidden] { display: none; }
    #en-ligne h2 { margin: 0 0 8px; font-size: 18px; color: #fff; }
    #en-ligne label { display: block; margin: 6px 0; }
    #en-ligne input { width: 100%; box-sizing: border-box; font: 14px monospace; }
    #en-ligne ul { list-style: none; padding: 0; margin: 8px 0; }
    #en-ligne li { display: flex; align-items: center; gap: 8px; margin: 4px 0; }
    #en-ligne li span { flex: 1; font-family: monospace; font-size: 16px; }
    #etat-en-ligne { min-height: 1.2em; color: #fff; font-weight: bold; }`;
  document.head.appendChild(style);

  const field = (id) => document.getElementById(id);
  const say = (text) => { field("etat-en-ligne").textContent = text; };
  const state = { client: null, joining: false };
  window.trizelleOnlinePanel = state;

  // The names are the game's code page 437 bytes; the page shows their ASCII part.
  const nameText = (hex) => Array.from({ length: hex.length / 2 }, (_, i) => {
    const byte = parseInt(hex.substr(2 * i, 2), 16);
    return byte >= 0x20 && byte < 0x7f ? String.fromCharCode(byte) : "?";
  }).join("");

  // A page link carries the server and the room after "#", which never goes to a web server:
  // "#online=ws://HOST:PORT&room=ROOM". A desktop link "trizelle://HOST:PORT/ROOM" gives the room.
  function readLink(text) {
    const link = text.trim();
    const hash = link.indexOf("#");
    if (hash >= 0) {
      const words = new URLSearchParams(link.slice(hash + 1));
      return { server: words.get("online") || "", room: words.get("room") || "" };
    }
    const desktop = /^trizelle:\/\/[^/]+\/([0-9a-f]{32})$/.exec(link);
    return { server: "", room: desktop ? desktop[1] : link };
  }

  const shareLink = (server, room) =>
    `${location.origin}${location.pathname}${location.search}#online=${encodeURIComponent(server)}&room=${room}`;

  // The online script comes in only now, and once.
  let loading = null;
  function loadOnline() {
    if (!loading) {
      loading = new Promise((resolve, reject) => {
        const script = document.createElement("script");
        script.src = "trizelle_online.js";
        script.onload = resolve;
        script.onerror = () => reject(new Error("le script de la partie en ligne manque"));
        document.body.appendChild(script);
      });
    }
    return loading;
  }

  function showRoom() {
    const client = state.client;
    if (!client) return;
    const room = client.summary();
    const places = field("places");
    places.textContent = "";
    if (!room.started) {
      say("Connect\u00e9 ; la partie n'a pas encore commenc\u00e9.");
      return;
    }
    for (const seat of room.seats) {
      const item = document.createElement("li");
      const label = document.createElement("span");
      label.textContent = `${seat.seat}. ${nameText(seat.name)}` +
        (seat.mine && seat.claimed ? " (ici)" : seat.claimed ? " (pris)" : "");
      item.appendChild(label);
      if (!seat.claimed && !room.over && !room.closed) {
        const take = document.createElement("button");
        take.type = "button";
        take.textContent = "Prendre";
        take.dataset.place = String(seat.seat);
        take.addEventListener("click", () => claim(seat.seat));
        item.appendChild(take);
      }
      places.appendChild(item);
    }
    say(room.over ? "La partie est finie." : `Au tour du joueur ${room.current}.`);
  }

  async function claim(seat) {
    say(`Demande de la place ${seat}\u2026`);
    const taken = await state.client.claim(seat);
    if (taken.outcome !== "applied") say(`La place ${seat} n'a pas pu \u00eatre prise.`);
    showRoom();
  }

  async function join() {
    if (state.joining || state.client) return;
    const link = readLink(field("lien").value);
    const server = link.server || field("serveur").value.trim();
    if (!/^wss?:\/\/[^/\s]+\/?$/.test(server)) return say("Adresse du serveur : ws://machine:port");
    if (!/^[0-9a-f]{32}$/.test(link.room)) return say("Ce lien ne nomme aucune partie.");
    field("serveur").value = server;
    try { localStorage.setItem(ServerKey, server); } catch (e) { /* a browser that keeps nothing */ }
    state.joining = true;
    say("Connexion\u2026");
    try {
      await loadOnline();
      const client = new window.TrizelleOnline.RoomClient(Module, { server, secret: link.room });
      client.onEvent(() => showRoom());
      await client.start();
      state.client = client;
      field("partage").value = shareLink(server, link.room);
      field("partie-en-ligne").hidden = false;
      showRoom();
    } catch (error) {
      say(`Pas de connexion : ${error.message || error}`);
    } finally {
      state.joining = false;
    }
  }

  opener.addEventListener("click", () => { panel.hidden = false; });
  field("fermer-en-ligne").addEventListener("click", () => { panel.hidden = true; });
  field("rejoindre").addEventListener("click", join);
  field("copier").addEventListener("click", () => {
    const copied = navigator.clipboard ? navigator.clipboard.writeText(field("partage").value) : null;
    if (copied) copied.then(() => say("Lien copi\u00e9."), () => field("partage").select());
    else field("partage").select();
  });
  try { field("serveur").value = localStorage.getItem(ServerKey) || ""; } catch (e) { /* nothing kept */ }

  // Opening a shared link joins its room.
  if (/[#&]room=/.test(location.hash)) {
    field("lien").value = location.href;
    panel.hidden = false;
    join();
  }
})();

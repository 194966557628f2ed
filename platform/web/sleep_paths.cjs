// Lists the functions of the game's WebAssembly that can be on the stack while the program sleeps
// (gives the page its turn), for Asyncify to instrument those and no others: the rest of the code
// stays as small and fast as it was compiled.
// Usage: node sleep_paths.cjs MODULE.wat LIST.json   (MODULE.wat from binaryen's wasm-dis, names kept)
//
// A function can sleep when it calls a sleeping import, or calls a function that can. Calls through
// a pointer are followed to every function of the table with the pointer's signature (WebAssembly
// refuses a call whose signature differs), and so are the exception wrappers invoke_SIG(pointer,
// ...), which Emscripten's script makes through the same table.
"use strict";

const { readFileSync, writeFileSync } = require("node:fs");

// Emscripten's own imports that may sleep, and those of EM_ASYNC_JS (their names start
// "__asyncjs__"); the game adds none of its own.
const SleepingImports = new Set([
  "emscripten_sleep", "emscripten_wget", "emscripten_wget_data", "emscripten_idb_load",
  "emscripten_idb_store", "emscripten_idb_delete", "emscripten_idb_exists", "emscripten_idb_load_blob",
  "emscripten_idb_store_blob", "SDL_Delay", "emscripten_scan_registers", "emscripten_lazy_load_code",
  "emscripten_fiber_swap", "fd_sync", "__wasi_fd_sync", "_emval_await", "_dlopen_js",
]);
const sleepingImport = (base) => base.startsWith("__asyncjs__") || SleepingImports.has(base);

// "(param i32 i32) (result i32)" and the like, to one key per signature.
function signature(text) {
  const params = [];
  const results = [];
  for (const [, kind, types] of text.matchAll(/\((param|result)((?:\s+(?:\$[^\s()]+\s+)?(?:i32|i64|f32|f64|v128|funcref|externref))+)\)/g)) {
    const list = types.trim().split(/\s+/).filter((word) => !word.startsWith("$"));
    (kind === "param" ? params : results).push(...list);
  }
  return `${params.join(",")}=>${results.join(",")}`;
}

// The signature an exception wrapper calls its pointer with, from the letters of its name
// ("invoke_vij": nothing back, an i32 and an i64 in), or null for any other function. Binaryen
// wraps the wrappers that pass 64-bit numbers in "legalfunc$invoke_..." of the same letters.
const Letters = { v: null, i: "i32", j: "i64", f: "f32", d: "f64" };
function invokedSignature(callee, imports) {
  const imported = imports.get(callee);
  const match = imported ? /^invoke_([a-z]+)$/.exec(imported.base) : /^\$legalfunc\$invoke_([a-z]+)$/.exec(callee);
  if (!match) return null;
  const types = [...match[1]].map((letter) => {
    if (!(letter in Letters)) throw new Error(`unknown signature letter in ${callee}`);
    return Letters[letter];
  });
  return `${types.slice(1).join(",")}=>${types[0] || ""}`;
}

// The module's functions, imports, table and calls, from binaryen's text.
function readModule(text) {
  const types = new Map();
  const imports = new Map();  // internal name -> { base, signature }
  // name -> { signature, calls, pointerCalls (signatures), invokes ({ signature, slot }) }
  const functions = new Map();
  const table = new Map();  // slot -> function name
  let current = null;
  // An exception wrapper called with its operands on the lines after: the pointer comes first.
  let invoked = null;
  for (const line of text.split("\n")) {
    let match;
    if (invoked) {
      match = /^\s*\(i32\.const (\d+)\)$/.exec(line);
      current.invokes.push({ signature: invoked, slot: match ? Number(match[1]) : null });
      invoked = null;
    }
    if ((match = /^ \(type (\$[^\s()]+) \(func(.*)\)\)$/.exec(line))) {
      types.set(match[1], signature(match[2]));
    } else if ((match = /^ \(import "([^"]*)" "([^"]*)" \(func (\$[^\s()]+)(.*)\)\)$/.exec(line))) {
      imports.set(match[3], { base: match[2], signature: signature(match[4]) });
    } else if ((match = /^ \(func (\$[^\s()]+)(.*)$/.exec(line))) {
      current = { signature: signature(match[2]), calls: new Set(), pointerCalls: new Set(), invokes: [] };
      functions.set(match[1], current);
    } else if ((match = /^ \(elem\b.*?\(i32\.const (\d+)\)((?: \$[^\s()]+)+)\)$/.exec(line))) {
      match[2].trim().split(" ").forEach((name, index) => table.set(Number(match[1]) + index, name));
      current = null;
    } else if (/^ \S/.test(line)) {
      current = null;
    } else if (current) {
      for (const [, callee, rest] of line.matchAll(/\((?:return_)?call (\$[^\s()]+)(.*)/g)) {
        const invokes = invokedSignature(callee, imports);
        if (invokes === null) {
          current.calls.add(callee);
        } else if (rest === "") {
          invoked = invokes;
        } else {
          match = /^ \(i32\.const (\d+)\)/.exec(rest);
          current.invokes.push({ signature: invokes, slot: match ? Number(match[1]) : null });
        }
      }
      for (const [, type] of line.matchAll(/\((?:return_)?call_indirect (?:\$[^\s()]+ )?\(type (\$[^\s()]+)\)/g)) {
        current.pointerCalls.add(type);
      }
    }
  }
  // operator new calls the handler set_new_handler installed, which a program without that
  // function never has.
  if (![...functions.keys()].some((name) => name.startsWith("$std::set_new_handler"))) {
    for (const [name, entry] of functions) {
      if (/^\$operator\\20new\\28/.test(name)) entry.pointerCalls.clear();
    }
  }
  for (const entry of functions.values()) {
    entry.pointerCalls = new Set([...entry.pointerCalls].map((type) => {
      if (!types.has(type)) throw new Error(`call through an unknown type ${type}`);
      return types.get(type);
    }));
  }
  return { imports, functions, table };
}

// Every defined function from which a sleeping import can be reached.
function sleepers({ imports, functions, table }) {
  const bySignature = new Map();
  for (const name of table.values()) {
    const entry = functions.get(name) || imports.get(name);
    if (!entry) throw new Error(`table names an unknown function ${name}`);
    if (!bySignature.has(entry.signature)) bySignature.set(entry.signature, []);
    bySignature.get(entry.signature).push(name);
  }
  // Who calls whom, turned around: from each callee to its callers.
  const callers = new Map();
  const link = (caller, callee) => {
    if (!callers.has(callee)) callers.set(callee, new Set());
    callers.get(callee).add(caller);
  };
  for (const [name, entry] of functions) {
    for (const callee of entry.calls) link(name, callee);
    for (const target of entry.pointerCalls) {
      for (const pointed of bySignature.get(target) || []) link(name, pointed);
    }
    // An exception wrapper calls the one function of its slot when the pointer is a number, any
    // of its signature otherwise.
    for (const { signature: target, slot } of entry.invokes) {
      if (slot === null) {
        for (const pointed of bySignature.get(target) || []) link(name, pointed);
      } else if (table.has(slot)) {
        link(name, table.get(slot));
      } else {
        throw new Error(`${name} invokes the empty slot ${slot}`);
      }
    }
  }
  const reached = new Set();
  const pending = [...imports].filter(([, { base }]) => sleepingImport(base)).map(([name]) => name);
  while (pending.length > 0) {
    for (const caller of callers.get(pending.pop()) || []) {
      if (!reached.has(caller)) {
        reached.add(caller);
        pending.push(caller);
      }
    }
  }
  return [...reached].filter((name) => functions.has(name)).sort();
}

// Whether binaryen's wildcard match of `pattern` against `name` ends without fault. Its matcher
// tries, at each "*", the rest of the pattern there, then the "*" again one character further, and
// fails with an exception, and with it the build, when the name has just ended at the "*" but the
// rest did not match ("strtox*257" against "strtox"). Worked out as it does, once per position.
function matchIsSound(pattern, name) {
  const known = new Map();
  // From pattern[p] and name[n] on: undefined for the fault, or whether they match.
  const run = (p, n) => {
    const key = p * (name.length + 2) + n;
    if (known.has(key)) return known.get(key);
    let result;
    for (let k = 0; ; k++) {
      if (p + k >= pattern.length) {
        result = name.length - n === pattern.length - p;
        break;
      }
      if (pattern[p + k] === "*") {
        const rest = run(p + k + 1, n + k);
        if (rest !== false) {
          result = rest;
        } else if (name.length - n === 0) {
          result = false;
        } else if (k + 1 > name.length - n) {
          result = undefined;
        } else {
          result = run(p + k, n + k + 1);
        }
        break;
      }
      if (k >= name.length - n || pattern[p + k] !== name[n + k]) {
        result = false;
        break;
      }
    }
    known.set(key, result);
    return result;
  };
  // Names that differ before the first "*" are turned down at once.
  const star = pattern.indexOf("*");
  if (star >= 0 && !name.startsWith(pattern.slice(0, star))) return true;
  return run(0, 0) !== undefined;
}

// Binaryen cuts the list at commas outside brackets, and refuses brackets that do not pair.
function paired(text) {
  const closing = { "(": ")", "<": ">", "[": "]", "{": "}" };
  const open = [];
  for (const character of text) {
    if (character in closing) open.push(closing[character]);
    else if (")>]}".includes(character) && open.pop() !== character) return false;
  }
  return open.length === 0;
}

// A function's name (as binaryen's text writes it) as the Asyncify list takes it: the name as the
// program wrote it ("\28" is "("), or a pattern of it where "*" matches anything. Emscripten turns
// the list's dots, "#" and "?" into other characters, and binaryen reads a name with "*" in it
// ("char**") as a pattern; a pattern may match more functions than the one, instrumented needlessly
// but safely. The first sound of: the odd characters made "*"; those with the brackets before them
// ("~Seats().1" is "~Seats*1"); the name up to its first unusual character, and "*".
function listed(name, allNames) {
  const readable = (text) => text.replace(/\\([0-9a-f]{2})/g, (_, code) => String.fromCharCode(parseInt(code, 16)));
  const plain = readable(name);
  if (!/[.#?*]/.test(plain) && paired(plain)) return plain;
  const odd = /\.|#|\?|\\23|\\3f/g;
  const prefix = plain.split(/[.#?*()<>[\]{}, ]/)[0];
  const candidates = [
    name.replace(odd, "*"),
    name.replace(/\\28(?:(?!\\28|\\29).)*\\29(?=\.|#|\?|\\23|\\3f)/g, "").replace(odd, "*"),
    prefix === "" ? "" : `${prefix}*`,
  ];
  for (const pattern of candidates) {
    if (pattern !== "" && paired(readable(pattern)) && allNames.every((other) => matchIsSound(pattern, other))) {
      return readable(pattern);
    }
  }
  throw new Error(`no pattern for ${plain}`);
}

function main() {
  const [input, output] = process.argv.slice(2);
  if (!input || !output) {
    console.error("usage: node sleep_paths.cjs MODULE.wat LIST.json");
    process.exit(2);
  }
  const module = readModule(readFileSync(input, "utf8"));
  if (module.functions.size === 0) throw new Error(`${input}: no functions`);
  const allNames = [...module.functions.keys()].map((name) => name.slice(1));
  const names = sleepers(module).map((name) => listed(name.slice(1), allNames));
  writeFileSync(output, `${JSON.stringify(names, null, 0)}\n`);
  console.log(`${names.length} of ${module.functions.size} functions can sleep`);
}

if (require.main === module) {
  try {
    main();
  } catch (error) {
    console.error(`sleep_paths: ${error.message}`);
    process.exit(1);
  }
}

module.exports = { readModule, sleepers, listed, matchIsSound };

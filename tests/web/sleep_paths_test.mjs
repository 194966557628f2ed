// The list of functions that can sleep, worked out from a small module written for it: calls,
// calls through pointers and exception wrappers followed to what can sleep and no further, the
// names as binaryen's Asyncify list reads them, and the list handed to binaryen's Asyncify itself.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { createRequire } from "node:module";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, test } from "node:test";
import { fileURLToPath } from "node:url";

const tool = fileURLToPath(new URL("../../platform/web/sleep_paths.cjs", import.meta.url));
const { readModule, sleepers, listed, matchIsSound } = createRequire(import.meta.url)(tool);
const wasmAs = process.env.WASM_AS || "wasm-as";
const wasmDis = process.env.WASM_DIS || "wasm-dis";
const wasmOpt = process.env.WASM_OPT || "wasm-opt";
const folder = mkdtempSync(join(tmpdir(), "sleep-paths-"));
after(() => rmSync(folder, { recursive: true, force: true }));

// A program in miniature: one sleeping import, the functions that reach it in every way a call
// can, and their look-alikes that do not.
const program = (extra = "") => `(module
 (type $none (func))
 (type $vi (func (param i32)))
 (type $ii (func (param i32) (result i32)))
 (type $iii (func (param i32 i32) (result i32)))
 (import "env" "__asyncjs__web_wait" (func $wait))
 (import "env" "plain" (func $plain))
 (import "env" "invoke_vi" (func $invoke_vi (param i32 i32)))
 (import "env" "invoke_ii" (func $invoke_ii (param i32 i32) (result i32)))
 (import "env" "invoke_j" (func $legalimport$invoke_j (param i32) (result i32)))
 (table 10 funcref)
 (elem (i32.const 1) $sleeps_vi $quiet_vi $sleeps_ii $quiet_ii $direct $sleeps_j $quiet_iii)
 (func $direct (call $wait))
 (func $caller (call $direct))
 (func $quiet (call $plain))
 (func $sleeps_vi (param i32) (call $caller))
 (func $quiet_vi (param i32) (call $quiet))
 (func $sleeps_ii (param i32) (result i32) (call $direct) (i32.const 0))
 (func $quiet_ii (param i32) (result i32) (i32.const 1))
 (func $quiet_iii (param i32 i32) (result i32) (i32.const 1))
 (func $sleeps_j (result i64) (call $direct) (i64.const 0))
 (func $invokes_quiet_slot (call $invoke_vi (i32.const 2) (i32.const 0)))
 (func $invokes_sleeping_slot (call $invoke_vi (i32.const 1) (i32.const 0)))
 (func $invokes_unknown_slot (param i32) (call $invoke_vi (local.get 0) (i32.const 0)))
 (func $invokes_unknown_ii (param i32) (drop (call $invoke_ii (local.get 0) (i32.const 0))))
 (func $legalfunc$invoke_j (param i32) (result i64)
  (i64.extend_i32_u (call $legalimport$invoke_j (local.get 0))))
 (func $invokes_wide_slot (drop (call $legalfunc$invoke_j (i32.const 6))))
 (func $invokes_quiet_wide_slot (drop (call $legalfunc$invoke_j (i32.const 2))))
 (func $points_vi (param i32) (call_indirect (type $vi) (i32.const 0) (local.get 0)))
 (func $points_iii (param i32) (drop (call_indirect (type $iii) (i32.const 0) (i32.const 0) (local.get 0))))
 (func $operator\\20new\\28unsigned\\20long\\29 (param i32) (result i32)
  (call_indirect (type $none) (local.get 0)) (i32.const 0))
 (func $allocates (drop (call $operator\\20new\\28unsigned\\20long\\29 (i32.const 4))))
 (func $strtox (call $caller))
 (func $strtox.257 (call $strtox))
 (func $Seats::~Seats\\28\\29 (call $quiet))
 (func $Seats::~Seats\\28\\29.1 (call $caller))
 (func $wait\\28int\\2c\\20char**\\29 (call $direct))
 (func $main (export "main") (call $invokes_sleeping_slot) (call $quiet))
 ${extra}
)
`;

// The module as binaryen's own printer writes it, which is what the build reads.
function printed(name, text) {
  const source = join(folder, `${name}.wat`);
  const binary = join(folder, `${name}.wasm`);
  writeFileSync(source, text);
  execFileSync(wasmAs, ["-g", source, "-o", binary]);
  const shown = execFileSync(wasmDis, [binary], { maxBuffer: 1 << 26 }).toString();
  writeFileSync(join(folder, `${name}.printed.wat`), shown);
  return { text: shown, binary };
}

const sleeping = [
  "$direct", "$caller", "$sleeps_vi", "$sleeps_ii", "$sleeps_j", "$invokes_sleeping_slot",
  "$invokes_unknown_slot", "$invokes_unknown_ii", "$legalfunc$invoke_j", "$invokes_wide_slot",
  "$points_vi", "$strtox", "$strtox.257", "$Seats::~Seats\\28\\29.1", "$wait\\28int\\2c\\20char**\\29", "$main",
].sort();

test("every way of reaching the sleeping import is followed, and no other call", () => {
  assert.deepEqual(sleepers(readModule(printed("program", program()).text)), sleeping);
});

test("operator new sleeps through its handler only where a handler can be set", () => {
  const handled = readModule(printed("handled", program('(func $std::set_new_handler\\28void\\20\\28*\\29\\28\\29\\29 (param i32) (result i32) (local.get 0))')).text);
  const found = sleepers(handled);
  assert.ok(found.includes("$operator\\20new\\28unsigned\\20long\\29"));
  assert.ok(found.includes("$allocates"));
});

test("a pointer into the table where there is none stops the tool", () => {
  const broken = printed("broken", program('(func $invokes_nothing (call $invoke_vi (i32.const 9) (i32.const 0)))')).text;
  assert.throws(() => sleepers(readModule(broken)), /empty slot 9/);
});

// Names as the list gives them: plain where binaryen takes them as they are, patterns elsewhere.
test("names become what the Asyncify list reads", () => {
  const names = ["strtox", "strtox.257", "Seats::~Seats\\28\\29", "Seats::~Seats\\28\\29.1", "main",
    "\\28anonymous\\20namespace\\29::seat\\28\\29"];
  const cases = [
    ["platform::awaitOutside\\28unsigned\\20short\\29", "platform::awaitOutside(unsigned short)"],
    ["wait\\28int\\2c\\20char**\\29", "wait(int, char**)"],
    // "strtox*257" would fail binaryen's matcher on "strtox".
    ["strtox.257", "strtox*"],
    ["Seats::~Seats\\28\\29.1", "Seats::~Seats*1"],
    ["decltype\\28static_cast<bool\\20\\28*&>\\28fp\\29\\28\\29\\29\\20std::__invoke", "decltype*"],
    ["\\28anonymous\\20namespace\\29::seat\\28\\29.2", "(anonymous namespace)::seat*2"],
  ];
  for (const [name, expected] of cases) assert.equal(listed(name, [...names, name]), expected, name);
  assert.throws(() => listed("\\28x.1", ["\\28x.1"]), /no pattern/);
});

// The model of binaryen's wildcard matcher against binaryen itself: the run fails where the model
// says it would.
test("the patterns judged unsound are those binaryen's matcher fails on", () => {
  const { binary } = printed("names", `(module
 (import "env" "__asyncjs__web_wait" (func $wait))
 (func $ab (call $wait)) (func $abc (call $wait)) (func $xaybzc (call $wait)) (func $strtox (call $wait)))`);
  const names = ["ab", "abc", "xaybzc", "strtox"];
  for (const pattern of ["a*b*c", "a*c", "ab*c", "x*b*", "x*y*z*c", "strtox*257", "strtox*", "*b*c"]) {
    const run = spawnSync(wasmOpt, [binary, "--asyncify", "--pass-arg=asyncify-imports@env.__asyncjs__web_wait",
      `--pass-arg=asyncify-onlylist@${pattern}`, "-o", join(folder, "out.wasm")]);
    assert.equal(names.every((name) => matchIsSound(pattern, name)), run.status === 0, pattern);
  }
});

// The list written by the tool, handed to binaryen as Emscripten hands it: exactly the functions
// that can sleep are instrumented (the patterns catch "strtox" along with "strtox.257").
test("binaryen instruments the listed functions", () => {
  const { binary } = printed("listed", program());
  const list = join(folder, "list.json");
  execFileSync(process.execPath, [tool, join(folder, "listed.printed.wat"), list]);
  const names = JSON.parse(readFileSync(list, "utf8"));
  const run = spawnSync(wasmOpt, [binary, "--asyncify", "--pass-arg=asyncify-verbose",
    "--pass-arg=asyncify-imports@env.__asyncjs__web_wait,env.invoke_*",
    `--pass-arg=asyncify-onlylist@${names.join(",")}`, "-o", join(folder, "out.wasm")], { encoding: "utf8" });
  assert.equal(run.status, 0, run.stderr);
  const instrumented = [...`${run.stdout}${run.stderr}`.matchAll(/\[asyncify\] (.*)'s state is set based on the only-list to 1/g)]
    .map((match) => `$${match[1]}`).sort();
  assert.deepEqual(instrumented, sleeping);
});

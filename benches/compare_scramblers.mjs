// Random-state 3x3x3 scrambles per second and mean length, side by side:
// this program's generator (through `tovotimer --scramble`), and the npm
// packages min2phase.js and cubing, run as black boxes in node. The packages
// live in a scratch folder outside the repository:
//
//   mkdir -p /tmp/npmbench && (cd /tmp/npmbench && npm install min2phase.js cubing)
//   node benches/compare_scramblers.mjs --modules /tmp/npmbench/node_modules \
//        --tovotimer build/release/src/app/tovotimer --count 2000
//
// Each generator gets its tables built before timing starts: min2phase.js
// by initFull, cubing by a first scramble, this program by subtracting a run
// of one scramble from a run of count + 1. min2phase.js and cubing solve on
// node's one thread; this program is measured on one core and on all.
import { execFileSync } from 'node:child_process';
import { createRequire } from 'node:module';
import { pathToFileURL } from 'node:url';
import os from 'node:os';
import path from 'node:path';

const args = Object.fromEntries(
  process.argv.slice(2).reduce((pairs, arg, i, all) => (arg.startsWith('--') ? [...pairs, [arg.slice(2), all[i + 1]]] : pairs), []));
const modules = path.resolve(args.modules ?? '/tmp/npmbench/node_modules');
const tovotimer = path.resolve(args.tovotimer ?? 'build/release/src/app/tovotimer');
const count = Number(args.count ?? 1000);
const cubingCount = Number(args['cubing-count'] ?? Math.min(count, 200));

const moves = (text) => text.trim().split(/\s+/).filter(Boolean).length;
const rows = [];
const report = (name, n, ms, totalMoves) =>
  rows.push({ generator: name, scrambles: n, 'per second': Math.round((n * 1000) / ms), 'ms each': +(ms / n).toFixed(3), 'mean length': +(totalMoves / n).toFixed(3) });

// This program: the difference between count + 1 scrambles and one. The
// sheet is made on every core; pinned to one core with taskset, the same
// run gives the rate of one solver thread, as node runs the others.
const cores = os.availableParallelism();
for (const pinned of [true, false]) {
  const run = (n) => {
    const command = pinned ? 'taskset' : tovotimer;
    const sheet = ['--scramble', '333', '--random-state', '--seed', '1', '--count', String(n)];
    const start = process.hrtime.bigint();
    const out = execFileSync(command, pinned ? ['-c', '0', tovotimer, ...sheet] : sheet, {
      encoding: 'utf8', maxBuffer: 1 << 30, env: { ...process.env, DISPLAY: '' } });
    return { ms: Number(process.hrtime.bigint() - start) / 1e6, lines: out.split('\n').filter((l) => l.trim()) };
  };
  const one = run(1);
  const many = run(count + 1);
  const name = pinned ? 'tovotimer, 1 core' : `tovotimer, ${cores} cores`;
  report(name, count, many.ms - one.ms, many.lines.slice(1).reduce((s, l) => s + moves(l), 0));
}

// min2phase.js: full tables first, then solve random states.
{
  const require = createRequire(path.join(modules, 'noop.js'));
  const min2phase = require('min2phase.js');
  min2phase.initFull();
  const states = Array.from({ length: count }, () => min2phase.randomCube());
  let total = 0;
  const start = process.hrtime.bigint();
  for (const s of states) total += moves(min2phase.solve(s));
  report('min2phase.js', count, Number(process.hrtime.bigint() - start) / 1e6, total);
}

// cubing: its own random-state scrambler, one scramble at a time.
{
  const { randomScrambleForEvent } = await import(pathToFileURL(path.join(modules, 'cubing/dist/lib/cubing/scramble/index.js')).href);
  await randomScrambleForEvent('333');
  let total = 0;
  const start = process.hrtime.bigint();
  for (let i = 0; i < cubingCount; ++i) total += moves((await randomScrambleForEvent('333')).toString());
  report('cubing', cubingCount, Number(process.hrtime.bigint() - start) / 1e6, total);
}

console.table(rows);
process.exit(0);

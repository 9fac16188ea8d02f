// N random variants of a brace-only template with node-spintax, the peer of
// `verbosa-cli generate TEMPLATE --random --count N --autocorrect off --null`.
// Two ways of using it:
//
//   single (default)  `new Spinner(text)` once, then `unspinRandom(1)[0]` in
//                     a loop, summing the lengths (printed to stderr): the
//                     fastest usage its API allows, nothing written.
//   batch             `unspinRandom(1000)` per batch (its duplicate-free
//                     batch mode, quadratic in the batch), each variant
//                     written to stdout followed by a zero byte.
//
//   cd bench/node && npm install      (once, by hand; never in CI)
//   node bench/node/generate.js bench/data/article.txt 30000 [single|batch] > /dev/null

'use strict';
const fs = require('fs');
const Spinner = require('node-spintax');

const [templatePath, countText, mode = 'single'] = process.argv.slice(2);
if (!templatePath || !countText || (mode !== 'single' && mode !== 'batch')) {
  process.stderr.write('usage: node generate.js TEMPLATE COUNT [single|batch]\n');
  process.exit(2);
}
const spinner = new Spinner(fs.readFileSync(templatePath, 'utf8'));
const count = Number(countText);
if (mode === 'single') {
  let length = 0;
  for (let i = 0; i < count; ++i)
    length += spinner.unspinRandom(1)[0].length;
  process.stderr.write(`${length}\n`);
} else {
  const batch = 1000;
  for (let done = 0; done < count; done += batch) {
    const texts = spinner.unspinRandom(Math.min(batch, count - done));
    fs.writeSync(1, texts.join('\0') + '\0');
  }
}

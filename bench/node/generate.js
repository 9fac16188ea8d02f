// The same work as `verbosa-cli generate TEMPLATE --random --count N
// --autocorrect off --null`, done by node-spintax: N random variants of a
// brace-only template, each written to stdout followed by a zero byte.
//
//   cd bench/node && npm install      (once, by hand; never in CI)
//   node bench/node/generate.js /work/shared/bench/article.txt 30000 > /dev/null

'use strict';
const fs = require('fs');
const Spinner = require('node-spintax');

const [templatePath, countText] = process.argv.slice(2);
if (!templatePath || !countText) {
  process.stderr.write('usage: node generate.js TEMPLATE COUNT\n');
  process.exit(2);
}
const spinner = new Spinner(fs.readFileSync(templatePath, 'utf8'));
const count = Number(countText);
const batch = 1000;
for (let done = 0; done < count; done += batch) {
  const texts = spinner.unspinRandom(Math.min(batch, count - done));
  fs.writeSync(1, texts.join('\0') + '\0');
}

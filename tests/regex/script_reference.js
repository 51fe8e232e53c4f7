// Runs every case of a pattern corpus through node's RegExp, as the engine object runs it:
// letter case ignored unless caseSensitive, multi-line unless multiline is false, every match
// unless global is false, and after an empty match the search goes on one unit further.
// Prints one result per case as JSON: {rejected} or {rejected, matches: [{index, value, groups}]}
// with null for a group that took no part.
'use strict';

const fs = require('fs');

function run(c) {
  const flags = 'g' + (c.caseSensitive ? '' : 'i') + (c.multiline === false ? '' : 'm');
  let re;
  try {
    re = new RegExp(c.pattern, flags);
  } catch (e) {
    return { rejected: true };
  }
  const matches = [];
  let at = 0;
  while (at <= c.subject.length) {
    re.lastIndex = at;
    const found = re.exec(c.subject);
    if (!found) break;
    matches.push({
      index: found.index,
      value: found[0],
      groups: found.slice(1).map((g) => (g === undefined ? null : g)),
    });
    if (c.global === false) break;
    at = found[0].length === 0 ? found.index + 1 : re.lastIndex;
  }
  return { rejected: false, matches };
}

const cases = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
process.stdout.write(JSON.stringify(cases.map(run)));

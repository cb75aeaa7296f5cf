// Where the site, the server and the screenshots are: command-line options, else environment
// variables, else the repository's build-web/ folders.
import { existsSync, readdirSync, statSync } from 'node:fs';
import { dirname, join, relative, resolve, sep } from 'node:path';
import { fileURLToPath } from 'node:url';

export const REPO = resolve(dirname(fileURLToPath(import.meta.url)), '..', '..', '..');

/** `--name value` pairs of argv (and `--name=value`). */
export function parseArgs(argv, known, usage) {
  const out = {};
  for (let i = 0; i < argv.length; i += 1) {
    const arg = argv[i];
    if (arg === '--help' || arg === '-h') {
      process.stdout.write(usage);
      process.exit(0);
    }
    const [flag, inline] = arg.split(/=(.*)/s, 2);
    const name = flag.replace(/^--/, '');
    if (!flag.startsWith('--') || !known.includes(name)) {
      process.stderr.write(`unknown argument '${arg}'\n${usage}`);
      process.exit(2);
    }
    const value = inline ?? argv[(i += 1)];
    if (value === undefined) {
      process.stderr.write(`--${name} needs a value\n${usage}`);
      process.exit(2);
    }
    out[name] = value;
  }
  return out;
}

/** The built site's folder; an error that says how to build it when it is not there. */
export function siteFolder(given) {
  const site = resolve(given ?? process.env.HITCHYARD_SITE ?? join(REPO, 'build-web', 'site'));
  if (!existsSync(join(site, 'index.html'))) {
    throw new Error(
      `no built site at ${site} (no index.html): build it with scripts/web, or give --site DIR`,
    );
  }
  return site;
}

/** Every file of the site, as paths relative to it with '/' between folders. */
export function siteFiles(site) {
  const out = [];
  const walk = (dir) => {
    for (const name of readdirSync(dir).sort()) {
      const path = join(dir, name);
      if (statSync(path).isDirectory()) walk(path);
      else out.push(relative(site, path).split(sep).join('/'));
    }
  };
  walk(site);
  return out;
}

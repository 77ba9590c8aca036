#!/usr/bin/env python3
# Applies RENAMES.txt to the C++ files of a checkout (run from its top): identifier tokens
# only, never inside string or character literals; in comments only names with an underscore
# or a capital. The second group skips the files listed in RENAMES.txt.
import re, subprocess

OWNED = [r'src/output/geometry_writer\.', r'src/platform/temporary_files\.', r'src/inspect/route_',
         r'src/inspect/track_points\.', r'src/inspect/file_track\.', r'src/inspect/page_sinks\.',
         r'src/inspect/recover', r'src/inspect/dump', r'src/output/geometry_stream\.']
# Members of structs declared in those files keep their names where other files use them.
KEEP = {'src/driver/cli_plot.cpp': {'lunghezza'},
        'src/driver/cli_recover.cpp': {'cella', 'voce', 'punto', 'messaggio'},
        'src/driver/http_view_server.cpp': {'lunghezza'},
        'src/testing/plot_records.h': {'voce', 'valore', 'lunghezza'}}
everywhere, outside = {}, {}
group = everywhere
for line in open('RENAMES.txt'):
    line = line.strip()
    if line.startswith('# The second group'):
        group = outside
    if not line or line.startswith('#'):
        continue
    old, new = line.split()
    if '::' in old:
        continue  # qualified names, done below
    group[old] = new
token = re.compile(r'R"([^(]*)\((?:.|\n)*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|'
                   r'//[^\n]*|/\*(?:.|\n)*?\*/|[A-Za-z_][A-Za-z0-9_]*|[0-9][A-Za-z0-9_.]*')
word = re.compile(r'\b[A-Za-z_][A-Za-z0-9_]*\b')
files = subprocess.check_output(['git', 'ls-files', 'src', 'bench', 'fuzz', 'tests'], text=True).split()
for path in (f for f in files if re.search(r'\.(h|cpp)$', f)):
    names = dict(everywhere)
    if not any(re.match(p, path) for p in OWNED):
        names.update(outside)
    if path == 'src/testing/scenario_generator.h':
        names['caso'] = 'chance'
    for kept in KEEP.get(path, ()):
        names.pop(kept, None)
    text = open(path, encoding='utf-8', errors='surrogateescape').read()

    def one(m):
        t = m.group(0)
        if t.startswith('//') or t.startswith('/*'):
            return word.sub(lambda w: names.get(w.group(0), w.group(0))
                            if re.search('[_A-Z]', w.group(0)) else w.group(0), t)
        if t[0] in '"\'' or t.startswith('R"') or t[0].isdigit():
            return t
        return names.get(t, t)

    qualified = re.sub(r'\b(tipo_cella|cell_kind)::fermata\b', r'\1::stop', text)
    out = token.sub(one, re.sub(r'\bvoce::', 'entry_role::', qualified))
    if out != text:
        open(path, 'w', encoding='utf-8', errors='surrogateescape').write(out)

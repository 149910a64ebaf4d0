# Prints a report trace without times and device identities, runs of
# repeated lines expanded and LED polls collapsed (their number depends on
# timing), so that two traces of the same session compare line by line.
import sys
from itertools import groupby
lines=[]
for l in open(sys.argv[1]):
    w=l.split()
    if len(w)<3: continue
    body=' '.join(w[2:])
    if w[2]=='--':
        if body.startswith('-- same line'):
            n=int(w[5]); lines += [lines[-1]]*n; continue
        if any(x in body for x in ('arrived','opened','closed','removed')): body=' '.join(w[2:4])
    lines.append(w[1]+' '+body)
out=[]
for k,g in groupby(lines):
    n=len(list(g))
    out.append(k+(' (polled)' if 'feature 19' in k else ''))
print('\n'.join(out))

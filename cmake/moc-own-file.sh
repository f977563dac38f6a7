#!/bin/sh
# moc reading only the file it is given. Given the include folders, it walks
# every Qt header a file names (about 1,900 files, a quarter of a second per
# run, most of what code generation cost). Its output is the same without
# them, but for two things the compile does not need: an #include Qt's own
# headers ask for, and a second registration of QObject pointer arguments
# (the argument's metatype is already in the class's table, so queued
# connections carry it). Include folders are dropped; all else is kept.
skip=0
for a in "$@"; do
  shift
  if [ "$skip" = 1 ]; then skip=0; continue; fi
  case "$a" in
    -I) skip=1; continue ;;
    -I*) continue ;;
  esac
  set -- "$@" "$a"
done
exec "@moc@" "$@"

#!/usr/bin/env bash
# Prints through a real spooler: starts a private cupsd with a cups-pdf queue as the default
# printer, then runs ui_tests' PrintSpool cases, which call `vkt /p` and `vkt /pt` against it.
# usage: print-spool.sh UI_TESTS VKT
# Exits 77 (skipped) where it cannot run: cups-pdf's backend and its per-queue settings in
# /etc/cups need root.
set -euo pipefail
ui_tests=$1
vkt=$2

skip() { echo "print-spool: skipped: $*"; exit 77; }
[ "$(id -u)" -eq 0 ] || skip "needs root (cups-pdf writes as root, its settings live in /etc/cups)"
[ -x /usr/sbin/cupsd ] || skip "no cupsd (Debian package cups)"
[ -x /usr/lib/cups/backend/cups-pdf ] || skip "no cups-pdf (Debian package printer-driver-cups-pdf)"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
[ -f "$ppd" ] || skip "no $ppd"

root=$(mktemp -d /tmp/vkt-spool.XXXXXX)
queue="vkt_spool_$$"
queue_conf="/etc/cups/cups-pdf-$queue.conf"
cupsd_pid=""
finish() {
  [ -n "$cupsd_pid" ] && kill "$cupsd_pid" 2>/dev/null && wait "$cupsd_pid" 2>/dev/null
  rm -f "$queue_conf"
  rm -rf "$root"
}
trap finish EXIT

# Filters run as lp: the folders they read and write must be open to it.
chmod 755 "$root"
mkdir -p "$root"/{etc/ppd,spool,cache,state,log,out}
install -d -m 1777 "$root/tmp"
chmod 777 "$root/out"

cat >"$root/etc/cupsd.conf" <<EOF
Listen $root/cups.sock
LogLevel warn
WebInterface No
Browsing No
<Location />
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
EOF
cat >"$root/etc/cups-files.conf" <<EOF
ServerRoot $root/etc
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
Printcap $root/printcap
SystemGroup root
FileDevice No
EOF
# cups-pdf reads the settings of queue cups-pdf:/NAME from /etc/cups/cups-pdf-NAME.conf.
cat >"$queue_conf" <<EOF
Out $root/out
AnonDirName $root/out
Spool $root/spool-pdf
Log $root/log
Grp root
EOF

/usr/sbin/cupsd -f -c "$root/etc/cupsd.conf" -s "$root/etc/cups-files.conf" &
cupsd_pid=$!
for _ in $(seq 100); do
  [ -S "$root/cups.sock" ] && break
  sleep 0.1
done
[ -S "$root/cups.sock" ] || { echo "print-spool: cupsd did not start" >&2; cat "$root/log/error_log" >&2 || true; exit 1; }

export CUPS_SERVER="$root/cups.sock"
lpadmin -p "$queue" -E -v "cups-pdf:/$queue" -P "$ppd"
lpadmin -d "$queue"

export VKT_SPOOL_OUT="$root/out" VKT_SPOOL_QUEUE="$queue" VKT_EXECUTABLE="$vkt"
status=0
"$ui_tests" --gtest_filter='PrintSpool.*' || status=$?
if [ "$status" -ne 0 ]; then
  echo "print-spool: cupsd's error log:" >&2
  cat "$root/log/error_log" >&2 || true
fi
exit "$status"

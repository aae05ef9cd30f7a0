# Wine for the Windows build's tests, sourced by tools/build-windows.sh and tools/test.sh.
# The prefix lives in build-windows/, so nothing is written into the user's home. The Wine
# server is started before CTest and stopped after it: one started by the first test would
# outlive it and keep its output pipe open.
export WINEPREFIX=$PWD/build-windows/wine-prefix WINEDEBUG=-all
# No offer to download Wine's .NET and HTML engines into a new prefix: nothing here uses them.
export WINEDLLOVERRIDES=mscoree,mshtml=

# wineboot starts Wine's own background programs (services, the desktop) here, with their
# output going nowhere: started by the first test instead, they would inherit its output and
# CTest would wait for them to end.
start_wine() {
    mkdir -p "$WINEPREFIX"
    /usr/lib/wine/wineserver -p
    /usr/lib/wine/wine64 wineboot > /dev/null 2>&1
}

stop_wine() {
    /usr/lib/wine/wineserver -k 2> /dev/null || true
}

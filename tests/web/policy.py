# SPDX-License-Identifier: GPL-3.0-or-later
"""The page's Content-Security-Policy as a browser enforces it: every violation it reports while the page
loads and runs.

A blocked script, style, face or picture is reported while the page is parsed, before any script of the test
could listen, so the listener LISTEN goes in as a script that the browser runs in each new document before
the page's own; VIOLATIONS then reads what it heard, as a list of texts (empty when nothing was blocked):
    Chromium, DevTools protocol:  watch_chromium(browser) before Page.navigate, chromium_violations(browser)
    Firefox, WebDriver BiDi:      watch_firefox(browser) before navigating, browser.evaluate(VIOLATIONS)
    a driver without such scripts (WebDriver classic, as WebKitWebDriver speaks): once the page is up,
                                  evaluate BLOCKED, what a violation would have left undone (a list, empty
                                  when nothing), as a promise: e.g. execute/async with
                                  "(" + BLOCKED + ").then(arguments[0])"
WebKit hands a ReportingObserver no report from before it observed, so there BLOCKED is the way.
"""

LISTEN = """window.__violations = [];
document.addEventListener('securitypolicyviolation', (e) =>
  window.__violations.push(`${e.effectiveDirective} blocked ${e.blockedURI || 'inline'} ${e.sample}`));"""

VIOLATIONS = "window.__violations"

# What a blocked element or file would leave undone, for a driver that cannot listen before the page's own
# scripts: the page's scripts that did not run, its styles not applied, its pictures or faces not loaded.
BLOCKED = """(() => {
  const blocked = [];
  if (!('ready' in document.getElementById('Form1').dataset)) blocked.push('the scripts');
  for (const style of document.querySelectorAll('style'))
    if (!style.sheet || style.sheet.cssRules.length === 0) blocked.push('a style');
  for (const image of document.images)
    if (!image.complete || image.naturalWidth === 0) blocked.push(image.src);
  return document.fonts.ready.then((fonts) =>
    blocked.concat([...fonts].filter((f) => f.status !== 'loaded').map((f) => `${f.family} ${f.weight}`)));
})()"""


def watch_chromium(browser):
    """Listens in every document the tab opens from now on, and collects the browser's own log (where
    Chromium says what it blocked or could not load)."""
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=LISTEN)
    browser.call("Log.enable")


def chromium_violations(browser):
    """The violations the page heard, and every error the browser or the page wrote to the console."""
    heard = browser.evaluate(VIOLATIONS) or []
    logged = [f"{e['params']['entry']['source']}: {e['params']['entry']['text']}" for e in browser.events
              if e["method"] == "Log.entryAdded" and e["params"]["entry"]["level"] == "error"]
    logged += [" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
               for e in browser.events if e["method"] == "Runtime.consoleAPICalled" and e["params"]["type"] == "error"]
    logged += [e["params"]["exceptionDetails"].get("exception", {}).get("description", "an exception")
               for e in browser.events if e["method"] == "Runtime.exceptionThrown"]
    return heard + logged


def watch_firefox(browser):
    """Listens in every document the tab opens from now on; the page's realm, not a sandbox, so that the page's
    own events reach it."""
    browser.call("script.addPreloadScript", functionDeclaration=f"() => {{ {LISTEN} }}")

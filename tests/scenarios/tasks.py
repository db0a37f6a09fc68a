"""Steps several scenarios share: reading an amount as a field shows it, the stock of a product, choosing a
product in "Artikelsuche" and logging in at the register. Every step acts only through the runner's input."""

SELECTOR = "Artikelsuche"
LOGIN = "Kassenauswahl und Benutzeranmeldung"
REGISTER = "Kasse"


def money(text):
    """The amount a field shows ("1.234,56 €", "10,00 %") as a number; an empty or unreadable text is 0."""
    t = text.replace("€", "").replace("%", "").replace("\u00a0", "").strip().replace(".", "").replace(",", ".")
    try:
        return float(t) if t else 0.0
    except ValueError:
        return 0.0


def stock(s, number):
    """The stored stock of the product with that Art.-Nr."""
    return s.query("SELECT actualstock FROM products WHERE number = ?", (number,))[0][0]


def choose_product(s, number, owner=None):
    """In the open selector: searches the Art.-Nr., clicks its row and closes the selector with "Schließen";
    with an owner window, that window then shows the product's number."""
    s.window(SELECTOR)
    s.fill(number, name="SearchField1", window=SELECTOR)

    def row_of_number():
        rows = s.rows(name="ListBoxProducts", window=SELECTOR)
        if not rows:
            return None
        hits = [r for r in rows["rows"] if any(c["text"] == number for c in r["cells"])]
        return hits[0] if len(hits) == 1 and len(rows["rows"]) == 1 else None
    row = s.wait_for(row_of_number, 60, f"the selector lists only Art.-Nr. {number}")
    s.click(next(c for c in row["cells"] if c["rect"])["rect"])
    s.press(text="Schließen", window=SELECTOR)
    s.no_window(SELECTOR)
    if owner:
        s.expect_text(number, name="EditProductNumber", window=owner)


def new_document(s, window, kind, customer):
    """Module > Verkauf > Neuer Vorgang: the kind and the customer chosen, "Weiter >"; returns once the tab
    "Artikel" shows."""
    s.menu("Module", "Verkauf", "Neuer Vorgang")
    s.window(window)
    s.choose(kind, name="PopupNotetypeSel", window=window)
    s.choose(customer, name="PopupCustomerSel", window=window)
    s.press(text="Weiter >", window=window)
    s.wait_for(lambda: s.probe(cmd="tabs", name="TabPanelMain", window=window).get("index") == 1, 60,
               'the tab "Artikel"')


def register_login(s):
    """Module > Kasse, register "1. Sport und Fitness" as Anna Berger; ends with the focus in GTIN/EAN."""
    s.menu("Module", "Kasse")
    s.window(LOGIN)
    s.choose("1. Sport und Fitness", name="PopupCashierSel", window=LOGIN)
    s.choose("Anna Berger", name="PopupUserSel", window=LOGIN)
    s.click_into(name="EditPassword", window=LOGIN)
    s.type("anna1234")
    s.press(text="Anmelden", window=LOGIN)
    s.no_window(LOGIN)
    s.window(REGISTER, exact=True)
    s.wait_for(lambda: s.focus().get("name") == "EditEAN", 60, "the focus in GTIN/EAN")


# ---- products: the editor's list and its search ---------------------------------------------------------------

PRODUCT_EDITOR = "Artikeldaten bearbeiten"


def product_rows(s):
    """The rows the product editor's list shows now."""
    rows = s.rows(name="ListBoxAlleNew", window=PRODUCT_EDITOR)
    return rows["rows"] if rows else []


def search_product(s, text, number):
    """Types text into the product editor's search field and waits until the list holds only the product with
    that Art.-Nr."""
    s.fill(text, name="SearchField1", window=PRODUCT_EDITOR)

    def only():
        rows = product_rows(s)
        return rows[0] if len(rows) == 1 and any(c["text"] == number for c in rows[0]["cells"]) else None
    row = s.wait_for(only, 60, f'the search "{text}" lists only Art.-Nr. {number}')
    s.log(f'ok: the search "{text}" lists {[c["text"] for c in row["cells"]]}')
    return row


# ---- master data ----------------------------------------------------------------------------------------------

def list_texts(s, window):
    """The cell texts, row by row, of a master-data editor's list."""
    rows = s.rows(name="ListBoxAlle", window=window)
    return [[c["text"] for c in r["cells"]] for r in rows["rows"]] if rows else []


def listed(s, window, *texts):
    """Waits until a row of the editor's list shows all of texts."""
    s.wait_for(lambda: any(all(t in r for t in texts) for r in list_texts(s, window)), 60,
               f"{window} lists {texts}")
    s.log(f"ok: {window} lists {texts}")


def tick(s, caption, window, checked=True):
    """Clicks the check box with that caption on its box (a check box takes a click only on its box and its
    caption, not on the empty rest of its width) and waits until it shows the wanted state."""
    box = s.find(text=caption, window=window, enabled=True, **{"class": "QCheckBox"})
    if box["checked"] != checked:
        x, y, w, h = box["rect"]
        s.log(f'tick "{caption}"')
        s.click_at(x + min(8, w // 2), y + h // 2)
    s.wait_for(lambda: s.find(text=caption, window=window, **{"class": "QCheckBox"})["checked"] == checked, 30,
               f'"{caption}" {"ticked" if checked else "cleared"}')


# ---- sales follow-ups: the popup menu of a button, a document's row in a list, the desktop's file opener ----

def choose_in_popup_menu(s, caption):
    """In the popup menu a button has just opened (no menu bar's): clicks the enabled entry caption."""
    def entry():
        if not s.state().get("popup"):
            return None
        found = [e for e in s.probe(cmd="menu")["entries"] if e["text"] == caption]
        return found[0] if found and found[0]["enabled"] else None
    e = s.wait_for(entry, 60, f'the popup menu entry "{caption}", enabled')
    s.log(f"choose {caption} in the popup menu")
    s.click(e["rect"])
    s.wait_for(lambda: not s.state().get("popup"), 30, "the popup menu closes")


def list_with_row(s, window, texts):
    """The list in window and its first row that shows all of texts (a set of cell texts), or None."""
    for w in s.find_all(window=window, **{"class": "QAbstractItemView"}):
        rows = s.rows(name=w["name"], window=window)
        for r in (rows or {"rows": []})["rows"]:
            if texts <= {c["text"] for c in r["cells"]}:
                return w, r
    return None


def row_with(s, window, texts):
    """The first row of a list in window that shows all of texts (a set of cell texts), or None."""
    found = list_with_row(s, window, texts)
    return found[1] if found else None


def click_row(s, window, texts):
    """Waits for the row of a list in window that shows all of texts and clicks its first visible cell."""
    what = f"a row {sorted(texts)} in {window}"
    w, _ = s.wait_for(lambda: list_with_row(s, window, texts), 60, what)

    def cell(rows):
        row = next((r for r in rows if texts <= {c["text"] for c in r["cells"]}), None)
        return next((c for c in row["cells"] if c["rect"]), None) if row else None
    return s.click_cell(w["name"], window, cell, what)


def stub_desktop_opener():
    """Puts an "xdg-open" that only notes what it was asked to open first on PATH, for the programs started
    after this call (a saved PDF is shown with the desktop's viewer, which a scenario must not start); returns
    the file that collects the opened paths, one a line."""
    import atexit
    import os
    import shutil
    import tempfile
    folder = tempfile.mkdtemp(prefix="vxopen")
    atexit.register(shutil.rmtree, folder, True)
    opened = os.path.join(folder, "opened.txt")
    script = os.path.join(folder, "xdg-open")
    with open(script, "w") as f:
        f.write(f'#!/bin/sh\nprintf "%s\\n" "$1" >> "{opened}"\n')
    os.chmod(script, 0o755)
    os.environ["PATH"] = folder + os.pathsep + os.environ.get("PATH", "")
    return opened


# Reports: the interval dialog, the print preview and its PDF.
import os  # noqa: E402
import shutil  # noqa: E402
import subprocess  # noqa: E402

from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

INTERVAL = "Auswertungszeitraum auswählen"
PREVIEW = "Vorschau"
PDF_DIALOG = "PDF speichern als"


def german_amount(value):
    """An amount as the printouts write it: 1.234,56."""
    return f"{value:,.2f}".replace(",", " ").replace(".", ",").replace(" ", ".")


def cents_sum(s, column, source, params=()):
    """The sum of a column over `source` (a FROM clause), each value rounded to cents, as the printouts write it."""
    total = s.query(f"SELECT coalesce(sum(cast(round(round({column}, 2) * 100) AS integer)), 0) FROM {source}",
                    params)[0][0]
    return german_amount(total / 100)


def record_opened_files():
    """Puts an "xdg-open" first on the program's path that only notes what the program asks to open; returns
    the file it writes, one path a line. Called before the scenario starts the program; no viewer is started."""
    global _opened
    _opened = stub_desktop_opener()
    return _opened


_opened = None


def opened_files():
    """What the program has asked the desktop to open since record_opened_files()."""
    if not _opened or not os.path.exists(_opened):
        return []
    with open(_opened) as f:
        return f.read().splitlines()


def type_date(s, edit, date):
    """Clicks into a date control, selects its text and types a German date in full, then leaves it by Tab."""
    s.click(edit)
    s.wait_for(lambda: s.focus().get("rect") == edit["rect"], 30, "the date control has the focus")
    s.key("ctrl+a")
    s.type(date)
    s.key("Tab")


def ask_interval(s, start, end, before_preview=None, typed=True, before_dates=None):
    """In "Auswertungszeitraum auswählen": the dates typed (end None: the dialog asks for the start only; both
    None: for no date; typed False: the dialog shows them already, as chosen last), before_dates() and
    before_preview() if given, "Vorschau"."""
    s.window(INTERVAL)
    s.find(text="Vorschau", window=INTERVAL, enabled=True)
    edits = sorted(s.find_all(window=INTERVAL, **{"class": "QDateEdit"}), key=lambda w: w["rect"][1])
    if before_dates:
        before_dates()
    wanted = [d for d in (start, end) if d is not None]
    s.check(len(edits) == len(wanted), f"the interval dialog asks for {len(wanted)} date(s)")
    for edit, date in zip(edits, wanted):
        if not typed:
            s.check(edit["text"] == date, f"the dialog opens with the date chosen last, {date}")
            continue
        type_date(s, edit, date)
        s.wait_for(lambda: any(w["text"] == date and w["rect"] == edit["rect"]
                               for w in s.find_all(window=INTERVAL, **{"class": "QDateEdit"})), 30,
                   f"the date control shows {date}")
    if before_preview:
        before_preview()
    s.press(text="Vorschau", window=INTERVAL)
    s.no_window(INTERVAL)


def save_preview_pdf(s, file_name):
    """In the open preview: "Als PDF speichern", the file named by keyboard in the save dialog (it starts in the
    folder of the own learning situations); returns the path once the PDF is written."""
    s.press(name="PushPDFSave", window=PREVIEW, exact=True)
    s.window(PDF_DIALOG)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the file name field has the focus")
    s.key("ctrl+a")
    s.type(file_name)
    s.key("Return")
    s.no_window(PDF_DIALOG)
    path = os.path.join(s.home, "Documents", "VENTORIX", "Benutzer", file_name)
    s.wait_for(lambda: os.path.exists(path) and open(path, "rb").read()[-6:].strip().endswith(b"%%EOF"), 60,
               f"{file_name} written")
    if _opened:
        s.wait_for(lambda: any(o.endswith(file_name) for o in opened_files()), 30, f"{file_name} opened for the user")
    return path


def pdf_text(path):
    return subprocess.run(["pdftotext", "-layout", path, "-"], capture_output=True, text=True, check=True).stdout


def report_to_pdf(s, menu_path, start, end, file_name, expected, before_preview=None, typed=True,
                  before_dates=None):
    """A report from its menu entry over the typed interval: the preview shows its first page, "Als PDF speichern"
    writes the file, whose text holds every text in expected; the preview is closed. Returns the PDF's text."""
    s.menu(*menu_path)
    ask_interval(s, start, end, before_preview, typed, before_dates)
    s.window(PREVIEW, exact=True)
    canvas = s.find(name="Canvas1", window=PREVIEW, exact=True)
    s.check(canvas["rect"][2] > 300 and canvas["rect"][3] > 400, "the preview shows its page")
    pages = s.find_all(name="StaticPage", window=PREVIEW, exact=True)  # shown only for several pages
    if pages:
        s.check(pages[0]["text"].startswith("Seite 1 von "), f'the preview pages: "{pages[0]["text"]}"')
    path = save_preview_pdf(s, file_name)
    text = pdf_text(path)
    missing = [t for t in expected if t not in text]
    if missing:
        raise ScenarioFailure(f"{file_name} lacks {missing}:\n{text}")
    s.log(f"ok: {file_name} shows {expected}")
    s.press(name="PushClose", window=PREVIEW, exact=True)
    s.no_window(PREVIEW, exact=True)
    return text


def closed_without_question(s):
    """True once the working folder is emptied; a question shown on the way fails the scenario."""
    modal = s.state().get("modal")
    if modal and modal.get("visible"):
        raise ScenarioFailure(f'a question "{modal.get("title")}": {modal.get("text", "")}')
    return not os.path.exists(s.working_db)


# ---- files: digests of what a step must leave as it was -------------------------------------------------------

def digest(path):
    """The SHA-256 of a file's bytes."""
    import hashlib
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def tree(folder):
    """Every file below folder with a digest of its bytes, and every folder, by relative path."""
    found = {}
    for top, dirs, files in os.walk(folder):
        for d in dirs:
            found[os.path.relpath(os.path.join(top, d), folder) + "/"] = None
        for f in files:
            path = os.path.join(top, f)
            found[os.path.relpath(path, folder)] = digest(path)
    return found


# ---- the working folder between starts ------------------------------------------------------------------------

STARTED = "::: App.Open Exit"


class WorkingFolderRuns(Scenario):
    """Runs that look at the working folder between the program's starts: what it holds, the record of the names
    an opening unpacked beside it, and a start's main window once the start-up is through."""

    @property
    def working(self):
        return os.path.dirname(self.working_db)

    @property
    def record(self):
        return os.path.join(os.path.dirname(self.working), ".Arbeitsdateien.entpackt")

    def working_items(self):
        return sorted(os.listdir(self.working)) if os.path.isdir(self.working) else []

    def main_window_up(self):
        """Waits for the main window and for the start's end in the log (the start logs it only once any question
        of its own was answered); a message box on the way waits for a click that never comes, and fails the wait
        at once."""
        def up():
            modal = self.state().get("modal")
            if modal and modal["visible"]:
                raise ScenarioFailure(f'a message box "{modal["title"]}": {modal.get("text", "")}')
            main = [w for w in self.windows() if not w["dialog"] and "Version:" in w["title"]]
            return main[0] if main and STARTED in self.start_log() else None
        main = self.wait_for(up, 120, "the main window, the start-up through")
        self.log(f'main window: "{main["title"]}"')
        return main


# ---- the program installed in a folder of its own -------------------------------------------------------------

class InstalledProgram(Scenario):
    """A run whose program lies in a folder of its own in the home ("Programm/bin", its resources beside it, as an
    installation lays them out); prepare() readies the home once, before the first start."""

    def __init__(self, name, description=""):
        super().__init__(name, description)
        self.prepared = False

    @property
    def program_folder(self):
        return os.path.join(self.home, "Programm", "bin")

    def start_program(self):
        if not self.prepared:
            self.prepare()
            self.prepared = True
        super().start_program()

    def prepare(self):
        pass

    def mark_customer(self, customer, last_name):
        """The scenario's learning situation rewritten with the customer of that _rowid named last_name."""
        import sqlite3
        import tempfile
        import zipfile
        unpacked = tempfile.mkdtemp(prefix="lsi", dir=self.folder)
        with zipfile.ZipFile(self.lsi) as z:
            names = z.namelist()
            z.extractall(unpacked)
        con = sqlite3.connect(os.path.join(unpacked, "vevo.sqlite"))
        with con:
            con.execute("UPDATE customers SET LastName = ? WHERE _rowid = ?", (last_name, customer))
        con.close()
        with zipfile.ZipFile(self.lsi, "w", zipfile.ZIP_DEFLATED) as z:
            for name in names:
                z.write(os.path.join(unpacked, name), name)
        shutil.rmtree(unpacked)

    def install_program(self):
        """The program copied into program_folder (a copy, not a link: the program finds its folder through its own
        file), its resources and helpers linked beside it; from then on the runs start that copy."""
        os.makedirs(self.program_folder, exist_ok=True)
        exe = os.path.join(self.program_folder, os.path.basename(self.exe))
        shutil.copy2(self.exe, exe)
        self.exe = exe
        os.symlink(os.path.join(self.build, "share"), os.path.join(os.path.dirname(self.program_folder), "share"))
        os.symlink(os.path.join(self.build, "bin", "Helpers"), os.path.join(self.program_folder, "Helpers"))


CUSTOMERS = "Kundendaten bearbeiten"
LAST_NAME = "SELECT LastName FROM customers WHERE _rowid = ?"


def retype_last_name(s, before, retyped, customer, tab=False, before_save=None):
    """Stammdaten > Kunden: the row showing the last name before clicked (tab: on the tab "Stammdaten"), the name
    retyped, before_save() if given, "Speichern" until the working database holds it, "Schließen"."""
    s.menu("Stammdaten", "Kunden")
    s.window(CUSTOMERS)
    s.click_row_showing(before, CUSTOMERS)
    if tab:
        s.tab("Stammdaten", name="TabPanel1", window=CUSTOMERS)
    s.expect_text(before, name="EditLastName", window=CUSTOMERS)
    s.fill(retyped, name="EditLastName", window=CUSTOMERS)
    s.expect_text(retyped, name="EditLastName", window=CUSTOMERS)
    if before_save:
        before_save()
    s.press(text="Speichern", window=CUSTOMERS)
    s.wait_for(lambda: s.query(LAST_NAME, (customer,)) == [(retyped,)], 60,
               f"the working database holds {retyped}")
    s.press(text="Schließen", window=CUSTOMERS)
    s.no_window(CUSTOMERS)



# ---- the web shop: started from the program, an order placed in headless Chromium -----------------------------

SHOP = "Onlineshop"
PORT = "Port"
# Ports of this range that Chromium refuses to open ("ERR_UNSAFE_PORT": they belong to SIP, X11, IRC and the like).
BROWSER_REFUSED = {5060, 5061, 6000, 6566, 6665, 6666, 6667, 6668, 6669, 6679, 6697}


def free_port():
    """A port from 5000 to 9999 nothing listens on now and the browser opens."""
    import random
    import socket
    for candidate in random.sample(sorted(set(range(5000, 10000)) - BROWSER_REFUSED), 200):
        with socket.socket() as probe:
            try:
                probe.bind(("127.0.0.1", candidate))
                return candidate
            except OSError:
                continue
    raise ScenarioFailure("no free port")


def start_shop(s):
    """Onlineshop > Onlineshop starten, in the window "Onlineshop" a port set by "?", the button "Onlineshop
    starten": waits until the program opens the browser on its shop at that port (record_opened_files() notes it)
    and offers "Rückkehr zu VENTORIX"; returns the shop's address."""
    s.menu("Onlineshop", "Onlineshop starten")
    s.window(SHOP, exact=True)
    # The port chosen by "?" (a free one: runs side by side, and the usual 9192 may be taken on the machine).
    port = free_port()
    s.press(name="HelpButton", window=SHOP, exact=True)
    s.window(PORT, exact=True)
    s.fill(str(port), name="Portfield", window=PORT, exact=True)
    s.press(text="OK", window=PORT, exact=True)
    s.no_window(PORT, exact=True)
    s.press(text="Onlineshop starten", window=SHOP, exact=True)
    url = s.wait_for(lambda: next((u for u in opened_files() if u.startswith("http://127.0.0.1:")), None), 120,
                     "the program opens the browser on its shop")
    s.check(url.startswith(f"http://127.0.0.1:{port}"), f"the shop runs at {url} on the chosen port")
    s.find(text="Rückkehr zu VENTORIX", window=SHOP, exact=True, enabled=True)
    return url


def order_in_browser(s, url):
    """The customer's order in headless Chromium on the shop at url (shop_order.cjs; its last picture as shop.png
    in the scenario's folder); returns what was ordered: the order's number, the product and its quantity."""
    import json
    node = shutil.which("node")
    if not node:
        raise ScenarioFailure("node is missing (scripts/deps.sh)")
    script = os.path.join(os.path.dirname(os.path.abspath(__file__)), "shop_order.cjs")
    customer = subprocess.run([node, script, url, os.path.join(s.folder, "shop.png")],
                              capture_output=True, text=True, timeout=s.environment_timeout(240))
    if customer.returncode != 0:
        trace = s.find_all(name="DebugArea", window=SHOP, exact=True, all=True)
        s.log("the shop's trace: " + (trace[0]["text"] if trace else "(none)"))
        raise ScenarioFailure(f"the order in the browser failed:\n{customer.stdout}\n{customer.stderr}")
    order = json.loads(customer.stdout.strip().splitlines()[-1])
    s.log(f"ok: the customer ordered {order}")
    return order


def end_shop(s):
    """"Rückkehr zu VENTORIX": waits until the shop has ended and can be started again."""
    s.press(text="Rückkehr zu VENTORIX", window=SHOP, exact=True)
    s.find(text="Onlineshop starten", window=SHOP, exact=True, enabled=True, timeout=120)


def close_shop(s):
    """"Schließen" of the ended shop's window."""
    s.press(text="Schließen", window=SHOP, exact=True)
    s.no_window(SHOP, exact=True)


def order_in_shop(s):
    """The shop started, the customer's order in the browser, the shop ended and its window closed; returns the
    order as order_in_browser() does."""
    order = order_in_browser(s, start_shop(s))
    end_shop(s)
    close_shop(s)
    return order


# ---- the document editor: an item, the picking-list page ------------------------------------------------------

EDITOR = "Modul Vorgangsbearbeitung"
PICKING_PDF_DIALOG = "PDF exportieren"


def add_item(s, window, number, quantity, after_choice=None):
    """On the editor's tab "Artikel": "Neuer Artikel", the product chosen in "Artikelsuche", after_choice() if
    given, the quantity typed and left with Tab, "Artikel speichern"."""
    s.press(text="Neuer Artikel", window=window)
    choose_product(s, number, window)
    if after_choice:
        after_choice()
    # What the learner meets next: the quantity field must take the keyboard. "Artikel speichern" comes once
    # "Menge" is left.
    s.fill(str(quantity), name="EditQuantity", window=window)
    s.expect_text(str(quantity), name="EditQuantity", window=window)
    s.key("Tab")
    s.press(text="Artikel speichern", window=window)


def edit_stored(s, texts):
    """Module > Verkauf > Vorgangsverwaltung, the row of a stored document (a set of its cell texts) clicked,
    "Bearbeiten"; returns once the editor shows its items on the tab "Artikel". "Vorgangsverwaltung" stays open
    behind the editor."""
    s.menu("Module", "Verkauf", "Vorgangsverwaltung")
    s.window("Vorgangsverwaltung")
    click_row(s, "Vorgangsverwaltung", texts)
    s.press(text="Bearbeiten", window="Vorgangsverwaltung")
    s.window(EDITOR)
    s.tab("Artikel", name="TabPanelMain", window=EDITOR)
    s.wait_for(lambda: listed_items(s), 60, "the editor lists the document's items")


def listed_items(s):
    """The Art.-Nr. of each item the editor lists, from the top."""
    rows = (s.rows(name="ListboxItems", window=EDITOR) or {"rows": []})["rows"]
    return [next((c["text"] for c in r["cells"] if c["text"].isdigit() and len(c["text"]) == 5), None) for r in rows]


def click_item(s, number):
    """Clicks the editor's item row of that Art.-Nr. and waits until the item's fields show it."""
    s.click_cell("ListboxItems", EDITOR,
                 lambda rows: next((c for r in rows for c in r["cells"] if c["text"] == number and c["rect"]), None),
                 f"the item {number} in the editor's list")
    s.expect_text(number, name="EditProductNumber", window=EDITOR)


def save_item_quantity(s, number, quantity):
    """In the editor's item list: the item of that Art.-Nr. clicked, "Menge" typed and left with Tab, "Artikel
    speichern"; returns once the editor's list shows the item with that quantity."""
    click_item(s, number)
    s.fill(str(quantity), name="EditQuantity", window=EDITOR)
    s.expect_text(str(quantity), name="EditQuantity", window=EDITOR)
    s.key("Tab")
    s.press(text="Artikel speichern", window=EDITOR)
    s.wait_for(lambda: any({number, str(quantity)} <= {c["text"] for c in r["cells"]}
                           for r in s.rows(name="ListboxItems", window=EDITOR)["rows"]), 60,
               f"the editor lists {number} with {quantity}")


# A stored document as the store (or an archive's database, db) holds it: its row and its item rows, every column.
DOCUMENT = "SELECT * FROM notes WHERE _rowid = ?"
DOCUMENT_ITEMS = "SELECT * FROM noteitems WHERE noteID = ? ORDER BY _rowid"
# The rows an editor works on apart from the document's own: a draft's, or a stored document's copy.
EDITED_ROWS = "SELECT productnumber, quantity FROM noteitems WHERE noteID < -1 ORDER BY Position"


def stored_document(s, note, db=None):
    """The row of the document with that _rowid and its item rows, every column, as (row, items)."""
    return s.query(DOCUMENT, (note,), db=db), s.query(DOCUMENT_ITEMS, (note,), db=db)


def totals_agree(s, note, db=None):
    """Checks that the stored totals of an invoice agree with its stored item rows: the net before the discount
    is the rows' net, the count their number, and the total their gross less the discount plus the shipping
    costs (each to the cent)."""
    (net, rebate, shipping, total, count), = s.query(
        "SELECT Netamountprerebate, Rebate, ShippingCosts, Totalamount, Itemcount FROM notes WHERE _rowid = ?",
        (note,), db=db)
    (rows_net, rows_gross, rows), = s.query(
        "SELECT sum(itemnetprice), sum(itemgrossprice), count(*) FROM noteitems WHERE noteID = ?", (note,), db=db)
    expected = rows_gross * (1 - (rebate or 0) / 100) + (shipping or 0)
    s.check(abs(net - rows_net) < 0.005 and count == rows and abs(total - expected) < 0.015,
            f"the totals agree with the {rows} rows: net {net} (rows {rows_net:.4f}), {count} items, total {total} "
            f"(rows {expected:.4f})")


def gone_without_question(s, title):
    """True once no window titled title is left; a question shown meanwhile fails the scenario."""
    modal = s.state().get("modal")
    if modal and modal.get("visible"):
        raise ScenarioFailure(f'a question "{modal.get("title")}": {modal.get("text", "")}')
    return not any(s.titled(w, title) for w in s.windows())


def picking_page_shown(s):
    """The editor's picking-list page is up: its PDF button is on screen."""
    return any(w["rect"] for w in s.find_all(name="PushPDFCommission", window=EDITOR))


def choose_type(s, item):
    """Chooses the document type in the editor's popup; the popup itself is gone from the screen afterwards when
    the picking-list page takes the place of the page it lies on."""
    s.choose(item, shown=False, name="PopupNotetypeSel", window=EDITOR)


def export_picking_list(s, path):
    """On the picking-list page: "PDF-Export …", path named by keyboard in "PDF exportieren"; returns the PDF's
    text once it is written."""
    s.press(name="PushPDFCommission", window=EDITOR)
    s.window(PICKING_PDF_DIALOG)
    s.wait_for(lambda: s.focus().get("name") == "fileNameEdit", 30, "the file name field has the focus")
    s.key("ctrl+a")
    s.type(path)
    s.key("Return")
    s.no_window(PICKING_PDF_DIALOG)
    s.wait_for(lambda: os.path.exists(path) and open(path, "rb").read()[-6:].strip().endswith(b"%%EOF"), 60,
               "the PDF written")
    return pdf_text(path)


# Windows of the program brought before the others.
def to_front(s, title):
    """Brings the program's window whose title holds title before the others, as the learner's click on it does
    (the window manager is asked to activate it), and waits until it is the active one."""
    def window_id():
        r = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(s.program.pid)], env=s.xenv,
                           capture_output=True, text=True, timeout=s.environment_timeout(60))
        return next((w for w in r.stdout.split() if title in s.xdotool("getwindowname", w)), None)
    wid = s.wait_for(window_id, 60, f'the X window "{title}"')
    s.log(f'bring "{title}" to the front')
    s.xdotool("windowactivate", "--sync", wid)
    s.wait_for(lambda: title in ((s.state().get("active") or {}).get("title") or ""), 30, f'"{title}" active')


# ---- the program killed, the recovery at the next start -------------------------------------------------------

def kill_program(s):
    """Kills the program (SIGKILL): nothing is saved or cleaned up."""
    import signal
    s.sock.close()
    s.sock = None
    s.program.send_signal(signal.SIGKILL)
    s.program.wait(60)
    s.check(s.program.returncode == -signal.SIGKILL, "the program killed (SIGKILL)")


def open_recovered(s):
    """Starts the program with nothing to open, answers the recovery's question "Lernsituation vorhanden" with
    "Öffnen" and waits until the main window is up and the start-up through (a message box on the way fails)."""
    s.open_lsi = False
    s.start_program()
    s.answer("Öffnen", title="Lernsituation vorhanden", timeout=120)

    def main_up():
        modal = s.state().get("modal")
        if modal and modal["visible"]:
            raise ScenarioFailure(f'a message box "{modal["title"]}": {modal.get("text", "")}')
        main = [w for w in s.windows() if not w["dialog"] and "Version:" in w["title"]]
        return main[0] if main and "::: App.Open Exit" in s.start_log() else None
    return s.wait_for(main_up, 120, "the main window, the start-up through")

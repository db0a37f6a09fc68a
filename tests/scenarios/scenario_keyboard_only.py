#!/usr/bin/env python3
"""Keyboard only: a learner who never touches the mouse, from the start of the program on.

Stammdaten > Kunden by its shortcut: the window opens in the list, and Tab goes from there straight to "Neu"
(Space); Shift+Tab back to the customer number, typed; Tab to the salutation pair, "weiblich" by the arrow key and
Space ("Frau" comes as the salutation); first and last name, street, postcode and city each reached by Tab and
typed; Return saves: the working database and the list hold the customer as typed, no other customer changed;
the focus stays in the window and Tab goes on there; Escape closes the window. Module > Verkauf > Neuer Vorgang by its shortcut: "Angebot" typed into "Vorgangsart",
Shift+Tab to "Kunde" (built before it), the customer typed; Shift+Tab back to "Weiter >", Space. Twice "Neuer
Artikel" reached by Tab, Space: in "Artikelsuche" the Art.-Nr. typed into the search field, Tab into the list, its
only row taken with Down ("Schließen" opens), Tab from the list on to "Schließen", Space; the quantity typed where the focus comes
back, then Tab through "Positionstyp", "Text", "?" and "Neuer Artikel" to "Artikel speichern", Space. From the
item list Tab goes on to "< Zurück", "Weiter >" and "Speichern", Space: the offer is stored with its two items.
Vorgangsverwaltung by its shortcut: the first Down takes the first document, the offer's row taken with the keys, Shift+Tab from the list back through
"Drucken", "Bearbeiten" and "Löschen" to "Fortführen", Space, "Rechnung" in its menu by the arrow keys and Return;
the invoice opens, the tab "Kunde" by the arrow keys on the tabs, Shift+Tab back to "Bestellnummer", an order
number typed, Tab on to "Speichern", Space, the print question answered "Nein" by keys: the invoice is stored,
follows the offer's number, holds its two items and is listed. Module > Einkauf > Neue Bestellung by its
shortcut: "?" reached by Tab, the product taken in "Artikelsuche" by keys, the quantity typed, a note typed into
"Textergänzung", from where Tab goes on (no tab character typed) to "Speichern", Space, "Nein" to the print
question: the order is stored with the quantity and the note. Module > Einkauf > Offene Bestellungen by its
shortcut: an order taken in the list with the keys, Shift+Tab back through "Drucken" and "Löschen" to
"Wareneingang", Space: "Wareneingang" shows the order's product and stock; the delivery typed into "Zugang", Tab
through "Abgang" to "Speichern", Space: the stock and the order's delivered quantity are stored and listed; Escape
closes the list.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from tasks import SELECTOR, listed, row_with, stock  # noqa: E402
from ventorix_scenario import Scenario, ScenarioFailure  # noqa: E402

CUSTOMERS = "Kundendaten bearbeiten"
EDITOR = "Modul Vorgangsbearbeitung"
MANAGEMENT = "Vorgangsverwaltung"
OPEN_ORDERS = "Offene Bestellungen"
RECEIPT = "Wareneingang"
ORDER_EDITOR = "Neue Bestellung"
ORDER_PRODUCT = "11201"
ORDER_QUANTITY = 6
ORDER_NOTE = "Bitte bis Freitag liefern"

CUSTOMER_COLUMNS = "Number, Name, LastName, Sex, Salutation, Street, Postcode, City"
NEW_CUSTOMER = ("10013", "Greta", "Sommerfeld", "false", "Frau", "Lindenweg 4", "12345", "Musterstadt")
OFFER_CUSTOMER = "Hinrichsen"
ITEMS = (("11102", 3), ("11201", 2))
ORDER_NUMBER = "B-2024-17"
DELIVERED = 4


def focus_is(f, name=None, text=None, cls=None, window=None):
    return bool(f) and ((name is None or (f.get("name") or "").lower() == name.lower()) and
                        (text is None or f.get("text") == text) and (cls is None or f.get("class") == cls) and
                        (window is None or window in (f.get("window") or "")))


def shown(f):
    return f'{f.get("class")} {f.get("name") or ""} "{f.get("text", "")}" in "{f.get("window", "")}"'


def expect_focus(s, what, timeout=30, **control):
    """Waits until the control told by name, text, class and window holds the keyboard focus."""
    seen = [{}]

    def look():
        seen[0] = s.focus()
        return focus_is(seen[0], **control)
    try:
        s.wait_for(look, timeout, "")
    except ScenarioFailure:
        raise ScenarioFailure(f"the focus on {what} expected, it is on {shown(seen[0])}")
    s.log(f"ok: the focus on {what}")


def step(s, key, what, **control):
    """One key (Tab, shift+Tab, an arrow); the focus must go to the control told."""
    s.key(key)
    expect_focus(s, what, **control)


def tab_until(s, what, key="Tab", limit=40, **control):
    """Presses key until the control told holds the focus (each key moves it on)."""
    for presses in range(limit + 1):
        before = s.focus()
        if focus_is(before, **control):
            s.log(f"ok: the focus on {what}")
            return
        if presses == limit:
            break
        s.key(key)
        s.wait_for(lambda: s.focus() != before, 30, f"{key} moves the focus on from {shown(before)}")
    raise ScenarioFailure(f"{key} never reaches {what}; the focus is on {shown(s.focus())}")


def typed(s, text, what, **field):
    """Types text into the focused field, which must be the one told, and waits until it shows it."""
    expect_focus(s, what, **field)
    s.key("ctrl+a")
    s.type(text)
    s.expect_text(text, name=field["name"], window=field.get("window", ""))


def rows(s, name, window):
    return (s.rows(name=name, window=window) or {"rows": []})["rows"]


def selected_texts(s, name, window):
    """The cell texts of the selected row of a list, or None."""
    return next(({c["text"] for c in r["cells"]} for r in rows(s, name, window) if r["selected"]), None)


def arrow_to_row(s, name, window, texts, limit=40):
    """Moves the selection of the focused list, entered with no row chosen, with the Down key: the first Down takes
    the first row; then on until the selected row shows all of texts."""
    first = {c["text"] for c in rows(s, name, window)[0]["cells"]}
    s.check(not selected_texts(s, name, window), f"no row chosen in {name}")
    s.key("Down")
    s.wait_for(lambda: selected_texts(s, name, window) == first, 30, f"the first row of {name} taken by Down")
    s.log(f"ok: the first Down took the first row of {name}")
    for _ in range(limit):
        now = s.wait_for(lambda: selected_texts(s, name, window), 30, f"a row selected in {name}")
        if texts <= now:
            s.log(f"ok: the keys took the row {sorted(now)} in {name}")
            return now
        s.key("Down")
        s.wait_for(lambda: selected_texts(s, name, window) != now, 30, f"the selection in {name} moves")
    raise ScenarioFailure(f"no row {sorted(texts)} in {name}")


def main_window_active(s):
    """Waits until the main window is the active one again: its menu shortcuts then reach the program."""
    s.wait_for(lambda: "Version:" in ((s.state().get("active") or {}).get("title") or ""), 60,
               "the main window active")


def shortcut(s, keys, window):
    """A menu command by its shortcut, typed into the main window; waits for the window it opens."""
    main_window_active(s)
    s.log(f"key {keys}")
    s.key(keys)
    s.window(window)
    s.wait_for(lambda: window in ((s.state().get("active") or {}).get("title") or ""), 60, f'"{window}" active')
    s.log(f'"{window}" opens with the focus on {shown(s.focus())}')


def customer(s, number):
    return s.query(f"SELECT {CUSTOMER_COLUMNS} FROM customers WHERE Number = ?", (number,))


def new_customer(s):
    others = s.query("SELECT * FROM customers ORDER BY _rowid")
    shortcut(s, "ctrl+shift+alt+k", CUSTOMERS)
    expect_focus(s, "the customer list", name="ListBoxAlle", window=CUSTOMERS)
    # "Speichern" and "Löschen" wait for a row: Tab goes from the list straight to "Neu".
    step(s, "Tab", '"Neu"', name="PushNew", window=CUSTOMERS)
    s.key("space")
    expect_focus(s, '"Unternehmenskunde"', name="CheckCorporateClient", window=CUSTOMERS)
    step(s, "shift+Tab", "the salutation pair", name="RadioSex", window=CUSTOMERS)
    step(s, "shift+Tab", '"Kundennummer"', name="EditNumber", window=CUSTOMERS)
    typed(s, NEW_CUSTOMER[0], '"Kundennummer"', name="EditNumber", window=CUSTOMERS)
    # Tab stops once at the salutation pair; the arrow keys move between its two buttons, Space chooses.
    step(s, "Tab", "the salutation pair", name="RadioSex", window=CUSTOMERS)
    if s.focus().get("text") != "weiblich":
        step(s, "Right", '"weiblich"', name="RadioSex", text="weiblich", window=CUSTOMERS)
    s.key("space")
    s.wait_for(lambda: s.focus().get("checked"), 30, '"weiblich" chosen')
    s.expect_text(NEW_CUSTOMER[4], name="EditSalutation", window=CUSTOMERS)
    step(s, "Tab", '"Unternehmenskunde"', name="CheckCorporateClient", window=CUSTOMERS)
    step(s, "Tab", '"Anrede"', name="EditSalutation", window=CUSTOMERS)
    for value, field, what in ((NEW_CUSTOMER[1], "EditName", "Vorname"),
                               (NEW_CUSTOMER[2], "EditLastName", "Nachname"),
                               (NEW_CUSTOMER[5], "EditStreet", "Straße"),
                               (NEW_CUSTOMER[6], "EditPostcode", "PLZ"),
                               (NEW_CUSTOMER[7], "EditCity", "Ort")):
        step(s, "Tab", f'"{what}"', name=field, window=CUSTOMERS)
        typed(s, value, f'"{what}"', name=field, window=CUSTOMERS)
    # Return presses "Speichern", the window's default button.
    s.key("Return")
    s.wait_for(lambda: customer(s, NEW_CUSTOMER[0]), 60, "the new customer stored")
    s.check(customer(s, NEW_CUSTOMER[0]) == [NEW_CUSTOMER],
            f"the new customer stored as typed: {customer(s, NEW_CUSTOMER[0])}")
    s.check(s.query("SELECT * FROM customers WHERE Number <> ? ORDER BY _rowid", (NEW_CUSTOMER[0],)) == others,
            "no other customer changed")
    listed(s, CUSTOMERS, NEW_CUSTOMER[0], NEW_CUSTOMER[2])
    # The save disabled the form: the focus stays in the window, and Tab goes on from there.
    expect_focus(s, "a control of the customer editor", window=CUSTOMERS)
    start = s.focus()
    s.key("Tab")
    s.wait_for(lambda: s.focus() != start and focus_is(s.focus(), window=CUSTOMERS), 30,
               "Tab moves on in the customer editor")
    s.log(f"ok: after the save the focus on {shown(start)}, the next Tab on {shown(s.focus())}")
    s.check(s.screenshot("customer.png") is not None, "a picture of the customer editor taken")
    # Escape presses "Schließen".
    s.key("Escape")
    s.no_window(CUSTOMERS)


def choose_by_typing(s, text, name, window):
    """Types the start of an entry into the focused popup, which must be the one told; it shows the entry."""
    expect_focus(s, name, name=name, window=window)
    s.type(text)
    s.expect_text(text, name=name, window=window)


def take_in_selector(s, number):
    """In "Artikelsuche", just opened: the Art.-Nr. typed into the search field, Tab into the list, its only row taken
    by Down ("Schließen" opens as after a click), Tab on to "Schließen" (the selector's tab order starts there),
    Space; returns once the selector is gone."""
    s.window(SELECTOR)
    tab_until(s, "the selector's search field", name="SearchField1", window=SELECTOR)
    s.type(number)
    s.wait_for(lambda: len(rows(s, "ListBoxProducts", SELECTOR)) == 1, 60, f"the selector lists only {number}")
    step(s, "Tab", "the product list", name="ListBoxProducts", window=SELECTOR)
    s.key("Down")
    s.wait_for(lambda: (selected_texts(s, "ListBoxProducts", SELECTOR) or set()) >= {number}, 30,
               f"the row of {number} taken by Down")
    s.wait_for(lambda: s.find(name="PushButtonClose", window=SELECTOR)["enabled"], 30, '"Schließen" enabled')
    step(s, "Tab", '"Schließen" of the selector', name="PushButtonClose", window=SELECTOR)
    s.key("space")
    s.no_window(SELECTOR)


def add_item(s, number, quantity, count):
    """"Neuer Artikel" reached by Tab, the product taken in "Artikelsuche" by keys, the quantity typed,
    "Artikel speichern"; returns once the list shows count items."""
    tab_until(s, '"Neuer Artikel"', name="PushNewItem", window=EDITOR)
    s.key("space")
    take_in_selector(s, number)
    s.expect_text(number, name="EditProductNumber", window=EDITOR)
    # "Menge" takes the focus once the selector is gone (a delayed step of the editor).
    s.wait_delayed_changes("the focus given to \"Menge\"")
    typed(s, str(quantity), '"Menge"', name="EditQuantity", window=EDITOR)
    for name, what in (("EditNoteItemType", '"Positionstyp"'), ("EditText", '"Text"'), ("PushShowList", '"?"'),
                       ("PushNewItem", '"Neuer Artikel"')):
        step(s, "Tab", what, name=name, window=EDITOR)
    tab_until(s, '"Artikel speichern"', name="PushArticleSave", window=EDITOR, limit=2)
    s.key("space")
    s.wait_for(lambda: len(rows(s, "ListboxItems", EDITOR)) == count, 60, f"{count} items listed")


def offer(s):
    before = s.query("SELECT max(_rowid) FROM notes")[0][0] or 0
    shortcut(s, "ctrl+alt+v", EDITOR)
    tab_until(s, '"Vorgangsart"', name="PopupNotetypeSel", window=EDITOR)
    choose_by_typing(s, "Angebot", "PopupNotetypeSel", EDITOR)
    # "Kunde" stands before "Vorgangsart" in the tab order (it is built first).
    step(s, "shift+Tab", '"Kunde"', name="PopupCustomerSel", window=EDITOR)
    choose_by_typing(s, OFFER_CUSTOMER, "PopupCustomerSel", EDITOR)
    # Back past the address fields and the tabs to the buttons along the foot (forwards the date control would
    # take Tab for its day, month and year first).
    tab_until(s, '"Weiter >"', key="shift+Tab", text="Weiter >", window=EDITOR)
    s.key("space")
    s.wait_for(lambda: s.probe(cmd="tabs", name="TabPanelMain", window=EDITOR).get("index") == 1, 60,
               'the tab "Artikel"')
    for i, (number, quantity) in enumerate(ITEMS):
        add_item(s, number, quantity, i + 1)
    # From the item list Tab goes on to the buttons along the foot.
    tab_until(s, "the item list", name="ListboxItems", window=EDITOR)
    step(s, "Tab", '"< Zurück"', name="PushBackward", window=EDITOR)
    step(s, "Tab", '"Weiter >"', name="PushForward", window=EDITOR)
    step(s, "Tab", '"Speichern"', name="PushSave", window=EDITOR)
    s.key("space")
    s.no_window(EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT _rowid, Notenumber FROM notes WHERE NoteTypeID = 1 AND _rowid > ?",
                                        (before,)), 60, "the offer stored")
    s.check(len(stored) == 1, f"one offer stored: {stored}")
    note, number = stored[0]
    items = s.query("SELECT productnumber, quantity FROM noteitems WHERE noteID = ? ORDER BY position", (note,))
    s.check(items == [(n, q) for n, q in ITEMS], f"the offer {number} holds its two items: {items}")
    return note, number


def invoice_from(s, offer_note, offer_number):
    shortcut(s, "ctrl+shift+alt+v", MANAGEMENT)
    tab_until(s, "the document list", name="NotesListbox", window=MANAGEMENT)
    arrow_to_row(s, "NotesListbox", MANAGEMENT, {f"{offer_number:,}".replace(",", "."), "Angebot"})
    for name, what in (("PushPrint", '"Drucken"'), ("PushEdit", '"Bearbeiten"'), ("PushDelete", '"Löschen"'),
                       ("PushTransfer", '"Fortführen"')):
        step(s, "shift+Tab", what, name=name, window=MANAGEMENT)
    s.key("space")
    s.wait_for(lambda: s.state().get("popup"), 30, 'the menu of "Fortführen"')
    for _ in range(20):
        active = next((e for e in s.probe(cmd="menu")["entries"] if e.get("active")), None)
        if active and active["text"] == "Rechnung":
            break
        s.key("Down")
        s.wait_for(lambda: next((e for e in s.probe(cmd="menu")["entries"] if e.get("active")), None) != active,
                   30, "the arrow key moves in the menu")
    else:
        raise ScenarioFailure('the arrow keys never reach "Rechnung"')
    s.log('ok: the keyboard on "Rechnung"')
    s.key("Return")
    s.wait_for(lambda: not s.state().get("popup"), 30, "the menu closes")
    s.window(EDITOR)
    s.expect_text("Rechnung", name="PopupNotetypeSel", window=EDITOR)
    s.log(f"the invoice opens with the focus on {shown(s.focus())}")
    # "Speichern" follows a change: the customer's order number on "Kunde", its tab reached by keys.
    tab_until(s, "the tabs", cls="QTabBar", window=EDITOR)
    for _ in range(4):
        if s.probe(cmd="tabs", name="TabPanelMain", window=EDITOR).get("index") == 0:
            break
        s.key("Left")
    s.wait_for(lambda: s.probe(cmd="tabs", name="TabPanelMain", window=EDITOR).get("index") == 0, 30,
               'the tab "Kunde"')
    # Back from the tabs past the buttons along the foot and "Beschreibung" (forwards the date control would take
    # Tab for its day, month and year first).
    tab_until(s, '"Bestellnummer"', key="shift+Tab", name="EditOrdernumber", window=EDITOR)
    typed(s, ORDER_NUMBER, '"Bestellnummer"', name="EditOrdernumber", window=EDITOR)
    tab_until(s, '"Speichern"', name="PushSave", window=EDITOR)
    s.key("space")
    box = s.wait_for(lambda: (lambda m: m if m and m["class"] == "QMessageBox" else None)(s.state().get("modal")),
                     60, "the print question")
    s.check("ausdrucken" in box["text"], f'the program offers to print the invoice: {box["text"]}')
    tab_until(s, '"Nein"', text="Nein", limit=5)
    s.key("space")
    s.no_window(EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT _rowid, Notenumber, PreviousNoteNumber, OrderNumber FROM notes "
                                        "WHERE NoteTypeID = 5 AND _rowid > ?", (offer_note,)), 60,
                        "the invoice stored")
    s.check(len(stored) == 1 and stored[0][2] == offer_number and stored[0][3] == ORDER_NUMBER,
            f"one invoice stored, following offer {offer_number}, with the order number: {stored}")
    items = s.query("SELECT productnumber, quantity FROM noteitems WHERE noteID = ? ORDER BY position",
                    (stored[0][0],))
    s.check(items == [(n, q) for n, q in ITEMS], f"the invoice {stored[0][1]} holds the offer's items: {items}")
    listed_as = {f"{stored[0][1]:,}".replace(",", "."), "Rechnung", OFFER_CUSTOMER}
    s.wait_for(lambda: row_with(s, MANAGEMENT, listed_as), 60, f"{MANAGEMENT} lists the invoice {listed_as}")
    s.log(f"ok: {MANAGEMENT} lists the invoice {sorted(listed_as)}")
    s.check(s.screenshot("management.png") is not None, "a picture of the management taken")
    s.key("Escape")
    s.no_window(MANAGEMENT)


def goods_receipt(s):
    orders = {str(n): (product, int(q or 0), int(d or 0)) for n, product, q, d in
              s.query("SELECT OrderNumberInternal, ProductNumber, Quantity, SuppliedQuantity FROM orders")}
    shortcut(s, "ctrl+shift+o", OPEN_ORDERS)
    tab_until(s, "the order list", name="OpenOrdersListbox", window=OPEN_ORDERS)
    chosen = arrow_to_row(s, "OpenOrdersListbox", OPEN_ORDERS, set())
    number = next(n for n in orders if n in chosen)
    product, ordered, supplied = orders[number]
    stock_before = stock(s, product)
    s.log(f"ok: order {number} chosen: {ordered} x {product}, {supplied} delivered")
    # From the list back through "Drucken" and "Löschen" to "Wareneingang".
    for name, what in (("PushPrint", '"Drucken"'), ("PushDelete", '"Löschen"'),
                       ("PushStockMovement", '"Wareneingang"')):
        step(s, "shift+Tab", what, name=name, window=OPEN_ORDERS)
    s.key("space")
    s.window(RECEIPT, exact=True)
    s.expect_text(product, name="EditNumber", window=RECEIPT, exact=True)
    s.expect_text(lambda t: t.replace(".", "") == str(int(stock_before)), name="EditActualStock", window=RECEIPT,
                  exact=True)
    # The window opens with the keyboard in "Zugang".
    typed(s, str(DELIVERED), '"Zugang"', name="EditInward", window=RECEIPT)
    step(s, "Tab", '"Abgang"', name="EditOutward", window=RECEIPT)
    s.expect_text(lambda t: t.replace(".", "") == str(int(stock_before) + DELIVERED), name="EditBalance",
                  window=RECEIPT, exact=True)
    step(s, "Tab", '"Speichern"', name="PushSave", window=RECEIPT)
    s.key("space")
    s.no_window(RECEIPT, exact=True)
    s.wait_for(lambda: abs(stock(s, product) - (stock_before + DELIVERED)) < 1e-9, 60,
               f"the stock of {product} raised by {DELIVERED}")
    s.log(f"ok: stock of {product}: {stock_before} -> {stock(s, product)}")
    delivered = s.query("SELECT SuppliedQuantity, deliverydate FROM orders WHERE OrderNumberInternal = ?",
                        (number,))[0]
    s.check(int(delivered[0] or 0) == supplied + DELIVERED and delivered[1],
            f"order {number} holds the delivery: {delivered}")
    s.wait_for(lambda: row_with(s, OPEN_ORDERS, {number, str(supplied + DELIVERED)}), 60,
               f"the list shows order {number} with {supplied + DELIVERED} delivered")
    s.log(f"ok: the list shows order {number} with {supplied + DELIVERED} delivered")
    # Escape closes the list as "Schließen" does.
    tab_until(s, "the order list", name="OpenOrdersListbox", window=OPEN_ORDERS)
    s.key("Escape")
    s.no_window(OPEN_ORDERS)


def purchase_order(s):
    """Module > Einkauf > Neue Bestellung by its shortcut: "?" reached by Tab, the product taken in "Artikelsuche"
    by keys, the quantity typed, a note typed into "Textergänzung"; Tab goes on from there (it types no tab
    character) through the window to "Speichern", Space, the print question answered "Nein" by keys: the order is
    stored with the quantity and the note as typed."""
    before = s.query("SELECT max(rowid) FROM orders")[0][0] or 0
    shortcut(s, "ctrl+shift+n", ORDER_EDITOR)
    tab_until(s, '"?"', name="PushShowList", window=ORDER_EDITOR)
    s.key("space")
    take_in_selector(s, ORDER_PRODUCT)
    s.expect_text(ORDER_PRODUCT, name="EditProductNumber", window=ORDER_EDITOR)
    tab_until(s, '"Menge"', name="EditQuantity", window=ORDER_EDITOR)
    typed(s, str(ORDER_QUANTITY), '"Menge"', name="EditQuantity", window=ORDER_EDITOR)
    tab_until(s, '"Textergänzung"', name="Editdescription", window=ORDER_EDITOR)
    s.type(ORDER_NOTE)
    s.expect_text(ORDER_NOTE, name="Editdescription", window=ORDER_EDITOR)
    # Tab leaves the text area: the focus goes on, and the note keeps no tab character.
    text_area = s.focus()
    s.key("Tab")
    s.wait_for(lambda: s.focus() != text_area, 30, 'Tab leaves "Textergänzung"')
    s.expect_text(ORDER_NOTE, name="Editdescription", window=ORDER_EDITOR)
    tab_until(s, '"Speichern"', name="PushSave", window=ORDER_EDITOR)
    s.key("space")
    s.wait_for(lambda: (s.state().get("modal") or {}).get("class") == "QMessageBox", 60, "the print question")
    tab_until(s, '"Nein"', text="Nein", limit=5)
    s.key("space")
    s.no_window(ORDER_EDITOR)
    stored = s.wait_for(lambda: s.query("SELECT ProductNumber, Quantity, description FROM orders WHERE rowid > ?",
                                        (before,)), 60, "the order stored")
    s.check(len(stored) == 1 and stored[0][0] == ORDER_PRODUCT and int(stored[0][1]) == ORDER_QUANTITY and
            stored[0][2] == ORDER_NOTE, f"the order stored as typed: {stored}")


def body(s):
    s.window("Lernsituation.lsi", timeout=180)
    new_customer(s)
    offer_note, offer_number = offer(s)
    invoice_from(s, offer_note, offer_number)
    purchase_order(s)
    goods_receipt(s)


if __name__ == "__main__":
    Scenario("keyboard_only", __doc__).run(body)

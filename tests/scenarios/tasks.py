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


# ---- master data ----------------------------------------------------------------------------------------------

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

// `CashRemovalInput`: the record of one cash deposit ("Einlage") or removal
// ("Entnahme") at a register, saved together with its items.
#pragma once

#include "global/Currency.h"

#include <QString>

#include <vector>

class CashRemovalInput {
 public:
  // One item: the type's row id and text, the note, the amount as stored
  // (positive for a deposit, negative for a removal, in whole cents) and
  // the moment it was added.
  struct Item {
    qint64 typeId = 0;
    QString type;
    QString notice;
    Currency amount;
    QString dateSt;
    QString timeSt;
  };

  CashRemovalInput(bool isInput, const QString& userName, qint64 userId, const QString& cashierName,
                   qint64 cashierId);

  Currency cashamount;  // total, positive for deposits and removals alike
  qint64 ID = 0;
  int Itemcount = 0;
  qint64 myCashierID;
  QString myCashierName;
  bool myIsInput;
  qint64 myUserID;
  QString myUserName;

  qint64 GetID() const { return ID; }

  // Writes the record (time stamps of now on the program clock) and one
  // `cashremovalinputitems` row per item in one transaction; the record's
  // total is the sum of the items' stored amounts (their absolute values).
  // A database error beeps, shows "Im System trat ein Datenbankfehler auf : "
  // + the message, writes nothing and answers false; ID stays 0.
  bool save(const std::vector<Item>& items);
};

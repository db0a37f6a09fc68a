// The print forms of business documents, purchase orders, address stickers
// and newsletters, with the frame and number columns they share.
#pragma once

#include "AddressSticker.h"
#include "DocumentFrame.h"
#include "NewsletterPrint.h"
#include "NoteForm.h"
#include "NumberColumns.h"
#include "OrderForm.h"

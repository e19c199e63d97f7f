// The English text of the end-user agreement shown by the agreement viewer.

#include "LocalizedConstants.h"

namespace {

// UTF-8; paragraphs end with two carriage returns and hold no line feeds.
const char EulaText[] =
    "PLEASE READ THIS LICENSE AGREEMENT CAREFULLY BEFORE INSTALLING OR USING THE SOFTWARE. Vintoral "
    "3D™ (the \"Software\") is licensed, not sold, to you by Kestova Technology (\"Kestova\") for use "
    "only under the terms of this License Agreement (the \"Agreement\"). By installing, copying, "
    "opening or otherwise using the Software you confirm that you have read this Agreement, that you "
    "understand it, and that you agree to be bound by its terms. If you do not agree to the terms of "
    "this Agreement, do not install or use the Software, and return it promptly, together with its "
    "packaging and any printed material, to the place where you obtained it for a full refund of the "
    "price you paid.\r\r"

    "GRANT OF LICENSE. Subject to the terms of this Agreement, Kestova grants you a personal, "
    "non-exclusive and non-transferable license to install and use one copy of the Software on a "
    "single computer at a time, for your own professional or educational purposes. If the single "
    "computer on which you installed the Software is used primarily by one person, that person may "
    "also install one additional copy on one portable computer that he or she owns or controls, "
    "provided that both copies are never used at the same time. You may make one copy of the Software "
    "in machine-readable form solely for backup purposes, and that copy must carry every copyright "
    "and proprietary notice found on the original. You may not rent, lease, lend, sell, sublicense, "
    "distribute or otherwise transfer the Software or any copy of it; you may not modify, translate, "
    "adapt, decompile, disassemble or reverse engineer the Software, except to the extent that "
    "applicable law expressly permits such activity despite this limitation; and you may not remove "
    "or alter any notice of ownership in the Software, its content or its documentation.\r\r"

    "TRADEMARKS. Vintoral, Vintoral 3D™, Kestova and the Kestova logo are trademarks of Kestova "
    "Technology Other product and company names mentioned in the Software or its documentation may be "
    "the trademarks of their respective owners. Nothing in this Agreement grants you any right to use "
    "any trademark, trade name or logo of Kestova, and you agree not to use them in any manner that "
    "could suggest that Kestova sponsors, endorses or is affiliated with you or with any product or "
    "service of yours.\r\r"

    "LIMITED WARRANTY ON MEDIA. Kestova warrants that the media on which the Software is delivered, "
    "if any, will be free from defects in materials and workmanship under normal use for a period of "
    "ninety (90) days from the date of original purchase, as shown by a copy of your receipt. This "
    "limited warranty covers the physical media only and does not cover the Software itself or its "
    "content. It does not apply to media damaged by accident, abuse, misuse, neglect, improper "
    "storage or modification, or to Software delivered by download.\r\r"

    "SOLE REMEDY. Kestova's entire liability and your exclusive remedy under the limited warranty "
    "above shall be, at Kestova's option, either the replacement of the defective media or the refund "
    "of the price you paid for the Software, in each case upon the return of the media to Kestova or "
    "to its authorized dealer with a copy of your receipt within the warranty period. Any replacement "
    "media will be warranted for the remainder of the original warranty period or for thirty (30) "
    "days, whichever is longer.\r\r"

    "DISCLAIMER OF OTHER WARRANTIES. EXCEPT FOR THE LIMITED WARRANTY ON MEDIA STATED ABOVE, AND TO "
    "THE MAXIMUM EXTENT PERMITTED BY APPLICABLE LAW, THE SOFTWARE AND ITS CONTENT ARE PROVIDED \"AS "
    "IS\", WITH ALL FAULTS AND WITHOUT WARRANTY OF ANY KIND, AND KESTOVA EXPRESSLY DISCLAIMS ALL OTHER "
    "WARRANTIES AND CONDITIONS, WHETHER EXPRESS, IMPLIED OR STATUTORY, INCLUDING BUT NOT LIMITED TO "
    "THE IMPLIED WARRANTIES AND CONDITIONS OF MERCHANTABILITY, SATISFACTORY QUALITY, FITNESS FOR A "
    "PARTICULAR PURPOSE, ACCURACY, QUIET ENJOYMENT AND NON-INFRINGEMENT OF THIRD-PARTY RIGHTS. "
    "KESTOVA DOES NOT WARRANT THAT THE SOFTWARE WILL MEET YOUR REQUIREMENTS, THAT ITS OPERATION WILL "
    "BE UNINTERRUPTED OR ERROR-FREE, OR THAT DEFECTS IN IT WILL BE CORRECTED. SOME JURISDICTIONS DO "
    "NOT ALLOW THE EXCLUSION OF IMPLIED WARRANTIES, SO THE ABOVE EXCLUSION MAY NOT APPLY TO YOU.\r\r"

    "NOT A MEDICAL DEVICE. The Software is a reference and teaching tool for practitioners and "
    "students of ear acupuncture. It has not been evaluated or approved by the Food and Drug "
    "Administration or by any other public health authority, and it is not intended to diagnose, "
    "treat, cure or prevent any disease or condition. The point locations, protocols, frequencies and "
    "descriptions it contains reflect published traditions and the opinions of their authors, which "
    "differ among schools. The Software is no substitute for professional training, clinical judgment "
    "or the advice of a qualified health care provider, and you alone are responsible for deciding "
    "whether and how to apply any information it contains.\r\r"

    "USE OF THE SOFTWARE AND ITS RESULTS. Kestova has no control over the manner in which the "
    "Software is used, over the persons who use it, over the training and qualifications of those "
    "persons, or over the conditions of any treatment in which information from the Software is "
    "applied. Accordingly, Kestova makes no representation about the results that may be obtained "
    "from the use of the Software, and you assume the entire risk as to the selection of the Software "
    "to achieve your intended results and as to its installation, use and results.\r\r"

    "LIMITATION OF DAMAGES. TO THE MAXIMUM EXTENT PERMITTED BY APPLICABLE LAW, IN NO EVENT SHALL "
    "KESTOVA, ITS LICENSORS OR ITS DEALERS BE LIABLE FOR ANY PERSONAL INJURY, OR FOR ANY INCIDENTAL, "
    "SPECIAL, INDIRECT, CONSEQUENTIAL OR PUNITIVE DAMAGES WHATSOEVER, INCLUDING WITHOUT LIMITATION "
    "DAMAGES FOR LOSS OF PROFITS, LOSS OF DATA, BUSINESS INTERRUPTION OR ANY OTHER COMMERCIAL DAMAGES "
    "OR LOSSES, ARISING OUT OF OR RELATED TO YOUR USE OF OR INABILITY TO USE THE SOFTWARE, HOWEVER "
    "CAUSED, REGARDLESS OF THE THEORY OF LIABILITY (CONTRACT, TORT OR OTHERWISE) AND EVEN IF KESTOVA "
    "HAS BEEN ADVISED OF THE POSSIBILITY OF SUCH DAMAGES. IN NO EVENT SHALL KESTOVA'S TOTAL LIABILITY "
    "TO YOU FOR ALL DAMAGES EXCEED THE AMOUNT THAT YOU PAID FOR THE SOFTWARE. SOME JURISDICTIONS DO "
    "NOT ALLOW THE LIMITATION OF LIABILITY FOR PERSONAL INJURY, OR OF INCIDENTAL OR CONSEQUENTIAL "
    "DAMAGES, SO THIS LIMITATION MAY NOT APPLY TO YOU.\r\r"

    "INFORMATION COLLECTED BY THE SOFTWARE. The Software may contact Kestova's servers over the "
    "Internet to check for updates, to download them at your request, to show announcements and to "
    "report anonymous statistics about its use, such as the version of the Software, the operating "
    "system it runs on, the language of its interface and the dates and lengths of its sessions. This "
    "information helps Kestova maintain and improve the Software and does not include your notes, "
    "your custom points or protocols, or any information about your patients. By using the Software "
    "you consent to the collection and use of such information by Kestova in accordance with its "
    "privacy policy.\r\r"

    "BASIS OF THE BARGAIN. You acknowledge that the price of the Software reflects the allocation of "
    "risk between the parties set out in this Agreement, that the disclaimers of warranty and "
    "limitations of liability stated above are an essential basis of the bargain between you and "
    "Kestova, and that Kestova would not be able to provide the Software on an economic basis without "
    "them. These limitations shall apply even if any limited remedy set out in this Agreement fails "
    "of its essential purpose.\r\r"

    "ACKNOWLEDGEMENT AND GOVERNING LAW. You acknowledge that you have read this Agreement, that you "
    "understand it and that you agree to be bound by its terms and conditions. You further agree that "
    "this Agreement is the complete and exclusive statement of the agreement between you and Kestova "
    "about the Software, and that it supersedes any proposal or prior agreement, oral or written, and "
    "any other communication between you and Kestova relating to its subject matter. This Agreement "
    "shall be governed by and construed in accordance with the laws of the State of Oregon, United "
    "States of America, without regard to its conflict of law principles, and the state and federal "
    "courts located in Portland, Oregon, shall have exclusive jurisdiction over any dispute arising "
    "from it.\r\r";

} // namespace

// Gives the agreement as Unicode text, whatever the user's language; Strings::EULA() passes it on
// as the default for when no translation applies. The carriage returns come through unchanged, so
// a caller that needs line feeds must convert them, and splitting at each pair leaves an empty
// last piece because the final paragraph ends with a pair too. When editing the text, keep the
// space at the end of each quoted piece: the compiler joins the pieces directly, so "for use "
// followed by "only under" would otherwise become "for useonly under".
QString Strings::eulaEnglish()
{
    // Converted on the first call and kept until the program ends; C++ guarantees that a local
    // static is initialized once, even when threads make the first call together. The decoding
    // must be UTF-8 because the trademark sign takes three bytes in the array, E2 84 A2, which
    // become the single character U+2122; a Latin-1 conversion would show three wrong characters
    // instead. The conversion stops at the terminating NUL, so a NUL inside the text would cut it
    // short.
    static const QString text = QString::fromUtf8(EulaText);
    // Returned by value, but QString shares its data until one side changes it, so repeated calls
    // do not copy the whole text. A caller that edits its string gets its own copy and leaves the
    // kept one as it was.
    return text;
}

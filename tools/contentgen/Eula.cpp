/*
 * Holds the licence agreement as constant text in five languages and puts one language's version
 * together on request. The table has a row for each language, picked by the numeric value of
 * Language, and each row has its clauses at the same places, so a paragraph can be compared across
 * languages by its position. eula() walks the chosen row from front to back and joins its
 * paragraphs into one plain text. Nothing is kept between calls: each call builds a new string
 * from the table.
 */
#include "Translations.h"

namespace Translations {

namespace {

// Twelve paragraphs per language, in the order: reading first, grant of use,
// trademarks, media warranty, sole remedy, disclaimer, health notice, use and
// results, limitation of damages, information collected, basis of the
// bargain, acknowledgement and governing law.
const char *const Paragraphs[LanguageCount][12] = {
    {
        "Please read this License Agreement carefully before using Vintoral 3D. By installing or using the software "
        "you agree to be bound by its terms; if you do not agree, do not install or use it.",
        "Kestova Technology grants you a non-exclusive licence to install and use Vintoral 3D on one computer, and "
        "additionally on one portable computer used by the same person. You may not rent, lend, sell or distribute "
        "the software or its content.",
        "Vintoral and Vintoral 3D are trademarks of Kestova Technology. All other names are the property of their "
        "respective owners.",
        "Kestova Technology warrants the media on which the software is delivered to be free from defects in "
        "materials and workmanship for ninety days from the date of purchase.",
        "Your sole remedy under this warranty is the replacement of defective media returned with proof of purchase "
        "within the warranty period.",
        "Except for the warranty above, the software and its content are provided \"as is\", without warranties of "
        "any kind, express or implied, including fitness for a particular purpose.",
        "Vintoral 3D has not been evaluated by any health authority. It is a reference and teaching tool and is not "
        "intended to diagnose, treat, cure or prevent any disease.",
        "Kestova Technology has no control over how the software is used or over the results obtained with it. "
        "Treatment decisions remain the responsibility of a qualified practitioner.",
        "In no event shall Kestova Technology be liable for any indirect, incidental or consequential damages "
        "arising from the use of, or the inability to use, the software.",
        "The software may collect anonymous information about its use, such as the times it is started and closed, "
        "to help Kestova Technology improve its products.",
        "The limitations in this agreement are an essential basis of the bargain between you and Kestova "
        "Technology and apply even if a remedy fails of its essential purpose.",
        "You acknowledge that you have read this agreement, understand it and agree to be bound by it. This "
        "agreement is governed by the laws of the State of Oregon, United States of America.",
    },
    {
        "Lea atentamente este contrato de licencia antes de utilizar Vintoral 3D. Al instalar o utilizar el "
        "software acepta quedar obligado por sus términos; si no está de acuerdo, no lo instale ni lo utilice.",
        "Kestova Technology le concede una licencia no exclusiva para instalar y utilizar Vintoral 3D en un "
        "ordenador y, además, en un ordenador portátil de la misma persona. No puede alquilar, prestar, vender ni "
        "distribuir el software ni su contenido.",
        "Vintoral y Vintoral 3D son marcas comerciales de Kestova Technology. Los demás nombres pertenecen a sus "
        "respectivos propietarios.",
        "Kestova Technology garantiza que el soporte en el que se entrega el software está libre de defectos de "
        "material y fabricación durante noventa días a partir de la fecha de compra.",
        "Su único recurso en virtud de esta garantía es la sustitución del soporte defectuoso devuelto con el "
        "comprobante de compra dentro del período de garantía.",
        "Salvo la garantía anterior, el software y su contenido se proporcionan \"tal cual\", sin garantías de "
        "ningún tipo, expresas o implícitas, incluida la idoneidad para un fin determinado.",
        "Vintoral 3D no ha sido evaluado por ninguna autoridad sanitaria. Es una herramienta de consulta y "
        "enseñanza y no está destinado a diagnosticar, tratar, curar ni prevenir ninguna enfermedad.",
        "Kestova Technology no tiene control sobre el uso del software ni sobre los resultados obtenidos con él. "
        "Las decisiones de tratamiento son responsabilidad de un terapeuta cualificado.",
        "En ningún caso Kestova Technology será responsable de daños indirectos, incidentales o consecuentes "
        "derivados del uso o de la imposibilidad de uso del software.",
        "El software puede recopilar información anónima sobre su uso, como las horas de inicio y cierre, para "
        "ayudar a Kestova Technology a mejorar sus productos.",
        "Las limitaciones de este contrato son una base esencial del acuerdo entre usted y Kestova Technology y se "
        "aplican aunque un recurso no cumpla su finalidad esencial.",
        "Usted declara haber leído este contrato, comprenderlo y aceptar quedar obligado por él. Este contrato se "
        "rige por las leyes del Estado de Oregón, Estados Unidos de América.",
    },
    {
        "Bitte lesen Sie diesen Lizenzvertrag sorgfältig, bevor Sie Vintoral 3D verwenden. Mit der Installation "
        "oder Nutzung der Software erklären Sie sich mit seinen Bedingungen einverstanden; andernfalls installieren "
        "und nutzen Sie sie nicht.",
        "Kestova Technology gewährt Ihnen eine nicht ausschließliche Lizenz, Vintoral 3D auf einem Computer und "
        "zusätzlich auf einem tragbaren Computer derselben Person zu installieren und zu nutzen. Sie dürfen die "
        "Software und ihre Inhalte weder vermieten, verleihen, verkaufen noch weitergeben.",
        "Vintoral und Vintoral 3D sind Marken von Kestova Technology. Alle anderen Namen sind Eigentum ihrer "
        "jeweiligen Inhaber.",
        "Kestova Technology gewährleistet für neunzig Tage ab Kaufdatum, dass der Datenträger, auf dem die "
        "Software geliefert wird, frei von Material- und Herstellungsfehlern ist.",
        "Ihr einziger Anspruch aus dieser Gewährleistung ist der Ersatz eines fehlerhaften Datenträgers, der "
        "innerhalb der Gewährleistungsfrist mit Kaufbeleg zurückgegeben wird.",
        "Abgesehen von der obigen Gewährleistung werden die Software und ihre Inhalte \"wie besehen\" "
        "bereitgestellt, ohne ausdrückliche oder stillschweigende Gewährleistung jeglicher Art, auch nicht für "
        "die Eignung zu einem bestimmten Zweck.",
        "Vintoral 3D wurde von keiner Gesundheitsbehörde geprüft. Es ist ein Nachschlage- und Lehrmittel und "
        "nicht dazu bestimmt, Krankheiten zu diagnostizieren, zu behandeln, zu heilen oder ihnen vorzubeugen.",
        "Kestova Technology hat keinen Einfluss darauf, wie die Software genutzt wird und welche Ergebnisse damit "
        "erzielt werden. Behandlungsentscheidungen liegen in der Verantwortung qualifizierter Therapeuten.",
        "Kestova Technology haftet in keinem Fall für mittelbare, beiläufige oder Folgeschäden, die aus der "
        "Nutzung oder der Unmöglichkeit der Nutzung der Software entstehen.",
        "Die Software kann anonyme Angaben über ihre Nutzung erfassen, etwa wann sie gestartet und beendet wird, "
        "damit Kestova Technology ihre Produkte verbessern kann.",
        "Die Beschränkungen dieses Vertrags sind eine wesentliche Grundlage der Vereinbarung zwischen Ihnen und "
        "Kestova Technology und gelten auch dann, wenn ein Rechtsbehelf seinen wesentlichen Zweck verfehlt.",
        "Sie bestätigen, diesen Vertrag gelesen und verstanden zu haben, und erklären sich damit einverstanden. "
        "Dieser Vertrag unterliegt dem Recht des Bundesstaates Oregon, Vereinigte Staaten von Amerika.",
    },
    {
        "Veuillez lire attentivement ce contrat de licence avant d'utiliser Vintoral 3D. En installant ou en "
        "utilisant le logiciel, vous acceptez d'être lié par ses conditions ; si vous ne les acceptez pas, ne "
        "l'installez pas et ne l'utilisez pas.",
        "Kestova Technology vous concède une licence non exclusive pour installer et utiliser Vintoral 3D sur un "
        "ordinateur, ainsi que sur un ordinateur portable utilisé par la même personne. Vous ne pouvez ni louer, ni "
        "prêter, ni vendre, ni distribuer le logiciel ou son contenu.",
        "Vintoral et Vintoral 3D sont des marques de Kestova Technology. Les autres noms appartiennent à leurs "
        "propriétaires respectifs.",
        "Kestova Technology garantit que le support sur lequel le logiciel est livré est exempt de défauts de "
        "matériel et de fabrication pendant quatre-vingt-dix jours à compter de la date d'achat.",
        "Votre seul recours au titre de cette garantie est le remplacement du support défectueux retourné avec "
        "une preuve d'achat pendant la période de garantie.",
        "Hormis la garantie ci-dessus, le logiciel et son contenu sont fournis « en l'état », sans garantie "
        "d'aucune sorte, expresse ou implicite, y compris d'adéquation à un usage particulier.",
        "Vintoral 3D n'a été évalué par aucune autorité de santé. C'est un outil de référence et d'enseignement "
        "qui n'est pas destiné à diagnostiquer, traiter, guérir ou prévenir une maladie.",
        "Kestova Technology n'a aucun contrôle sur l'utilisation du logiciel ni sur les résultats obtenus. Les "
        "décisions de traitement relèvent de la responsabilité d'un praticien qualifié.",
        "Kestova Technology ne saurait en aucun cas être tenue responsable des dommages indirects, accessoires ou "
        "consécutifs résultant de l'utilisation ou de l'impossibilité d'utiliser le logiciel.",
        "Le logiciel peut recueillir des informations anonymes sur son utilisation, comme les heures de démarrage "
        "et de fermeture, afin d'aider Kestova Technology à améliorer ses produits.",
        "Les limitations de ce contrat constituent une base essentielle de l'accord entre vous et Kestova "
        "Technology et s'appliquent même si un recours n'atteint pas son but essentiel.",
        "Vous reconnaissez avoir lu ce contrat, le comprendre et accepter d'être lié par lui. Ce contrat est régi "
        "par le droit de l'État de l'Oregon, États-Unis d'Amérique.",
    },
    {
        "Leia atentamente este contrato de licença antes de usar o Vintoral 3D. Ao instalar ou usar o software, "
        "você concorda com seus termos; se não concordar, não o instale nem o use.",
        "A Kestova Technology concede a você uma licença não exclusiva para instalar e usar o Vintoral 3D em um "
        "computador e, adicionalmente, em um computador portátil usado pela mesma pessoa. Você não pode alugar, "
        "emprestar, vender nem distribuir o software ou seu conteúdo.",
        "Vintoral e Vintoral 3D são marcas da Kestova Technology. Os demais nomes pertencem a seus respectivos "
        "proprietários.",
        "A Kestova Technology garante que a mídia em que o software é entregue está livre de defeitos de material "
        "e de fabricação por noventa dias a partir da data da compra.",
        "Seu único recurso sob esta garantia é a substituição da mídia defeituosa devolvida com o comprovante de "
        "compra dentro do prazo de garantia.",
        "Exceto pela garantia acima, o software e seu conteúdo são fornecidos \"no estado em que se encontram\", "
        "sem garantias de qualquer tipo, expressas ou implícitas, inclusive de adequação a uma finalidade "
        "específica.",
        "O Vintoral 3D não foi avaliado por nenhuma autoridade de saúde. É uma ferramenta de consulta e ensino e "
        "não se destina a diagnosticar, tratar, curar ou prevenir nenhuma doença.",
        "A Kestova Technology não tem controle sobre o uso do software nem sobre os resultados obtidos com ele. "
        "As decisões de tratamento são de responsabilidade de um terapeuta qualificado.",
        "Em nenhuma hipótese a Kestova Technology será responsável por danos indiretos, incidentais ou "
        "consequenciais decorrentes do uso ou da impossibilidade de uso do software.",
        "O software pode coletar informações anônimas sobre seu uso, como os horários de abertura e fechamento, "
        "para ajudar a Kestova Technology a melhorar seus produtos.",
        "As limitações deste contrato são uma base essencial do acordo entre você e a Kestova Technology e se "
        "aplicam mesmo que um recurso não atinja sua finalidade essencial.",
        "Você declara que leu este contrato, que o compreende e que concorda com ele. Este contrato é regido pelas "
        "leis do Estado do Oregon, Estados Unidos da América.",
    },
};

} // namespace

// The value of language is the row index and is not checked, so it must lie between 0 and
// LanguageCount - 1. The rows stand in the order English, Spanish, German, French, Portuguese, and
// the enumerators have to follow that order, or a user reads the agreement in the wrong language.
// If LanguageCount grows and no row is added, the compiler does not complain: it fills the new row
// with null pointers, which fromUtf8() turns into empty strings, and the result is nothing but
// line breaks.
QString eula(Language language)
{
    // The loop takes its count from the array type, so it runs over twelve pointers whatever the
    // row was given. A thirteenth paragraph does not compile, but a row of eleven does and ends in
    // a null pointer. A lost comma has the same effect less visibly: the compiler joins
    // neighbouring literals, so two paragraphs run together without a break and an empty one
    // follows at the end. The bytes are decoded as UTF-8, which the accented letters need, so this
    // source has to stay stored in UTF-8.
    QString text;
    for (const char *paragraph : Paragraphs[language])
        text += QString::fromUtf8(paragraph) + QStringLiteral("\n\n");
    // The last paragraph is followed by two line breaks like the others, so a full row gives 24 of
    // them and the text ends with an empty line. Text appended by a caller is thus already set
    // apart, while a caller that wants a tight end has to trim. The result is plain text: shown as
    // HTML, its line breaks would count as mere spaces and the paragraphs would run together.
    return text;
}

} // namespace Translations

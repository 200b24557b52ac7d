// Built-in layouts of the receivables and payables movement report, "MRE"
// and "MPA": every field the report defines, in its order, each captioned
// with what it shows. The money columns that add up across titles and
// their subordinate lines are totalled (values, settled amounts, charges,
// open balance, classification amounts); rates, limits and amounts in the
// title's own currency are not. Left out: the accounting grid (122) and the
// group numbers (148), whose servers this suite does not serve (a layout
// that chooses them ends the report with the servers' failure). A caption
// that a layout gives twice is qualified by its group of fields.
#include "LeiautesPadrao.h"

#include <map>
#include <string>

namespace {

// The order here is the order of the columns, as MontaLeiaute copies the entries one after
// another. An entry without a fifth value takes totaliza = false from CampoPadrao, so a new money
// column is totalled only if it says so. The hundreds of a number also choose the group
// GrupoDoCampo names, so a number put in the wrong hundred gets the wrong heading. Five captions
// occur twice on purpose, such as "Código" (101 and 526) and "Multa" (309 and 628);
// QualificaTitulosRepetidos tells them apart once the layout is built.
constexpr CampoPadrao CAMPOS[] = {
    {101, "Código", 2, 'C'},
    {102, "Filial", 6, 'D'},
    {103, "Título", 12, 'E'},
    {104, "Documento", 8, 'E'},
    {105, "Emissão", 10, 'C'},
    {106, "Entrada/Saída", 10, 'C'},
    {107, "Data Atual", 10, 'C'},
    {108, "Data", 10, 'C'},
    {109, "Histórico", 50, 'E'},
    {110, "Mês Emissão", 7, 'C'},
    {111, "Mês Entrada/Saída", 7, 'C'},
    {112, "Mês Vencimento", 7, 'C'},
    {113, "Nome da Filial", 30, 'E'},
    {114, "Moeda", 12, 'E'},
    {115, "Nosso Número", 20, 'E'},
    {116, "Número", 16, 'E'},
    {117, "Data a Pagar", 10, 'C'},
    {118, "Tipo de Documento", 30, 'E'},
    {119, "Previsão", 4, 'C'},
    {120, "Valor", 14, 'D', true},
    {121, "Vencimento", 12, 'C'},
    {123, "Hist.", 6, 'E'},
    {124, "Origem", 40, 'E'},
    {125, "Autorizado por", 30, 'E'},
    {126, "Data Autorizada", 10, 'C'},
    {127, "Doc. Contábil", 10, 'D'},
    {128, "Fatura", 14, 'E'},
    {129, "Valor Fatura", 14, 'D'},
    {130, "Código de Barras", 50, 'E'},
    {131, "Prazo", 6, 'D'},
    {132, "Condição de Vencimento", 20, 'E'},
    {133, "Valor Cobrança", 14, 'D', true},
    {134, "Autorização", 11, 'C'},
    {135, "Data 1", 10, 'C'},
    {136, "Data 2", 10, 'C'},
    {137, "Ocorrência", 40, 'E'},
    {138, "Representante", 30, 'E'},
    {139, "Valor Moeda", 14, 'D'},
    {140, "Valor Estrangeiro", 14, 'D'},
    {141, "Variação Cambial", 14, 'D', true},
    {142, "Data Ocorrência", 10, 'C'},
    {143, "Tipo de Ocorrência", 20, 'E'},
    {144, "Obs.", 4, 'E'},
    {145, "Parcelas", 6, 'D'},
    {146, "Dia da Semana", 12, 'E'},
    {147, "Data Cobrança", 10, 'C'},
    {201, "Nota - Valor 1", 14, 'D'},
    {202, "Nota - Valor 2", 14, 'D'},
    {203, "Parcela - Valor 1", 14, 'D'},
    {204, "Parcela - Valor 2", 14, 'D'},
    {205, "Parcela - Valor", 14, 'D'},
    {206, "Parcela - Valor 3", 14, 'D'},
    {207, "Parcela - Valor 4", 14, 'D'},
    {208, "Nota - Valor 3", 14, 'D'},
    {209, "Parcela - Valor 5", 14, 'D'},
    {210, "Encargo", 20, 'E'},
    {211, "Encargos da Parcela", 14, 'D'},
    {212, "Nota - Valor 4", 14, 'D'},
    {213, "Encargo - Tipo", 20, 'E'},
    {214, "Encargo - Valor 1", 14, 'D'},
    {215, "Encargo - Valor 2", 14, 'D'},
    {216, "Nota - Valor 5", 14, 'D'},
    {217, "Nota - Valor 6", 14, 'D'},
    {218, "Nota - Valor 7", 14, 'D'},
    {219, "Nota - Valor 8", 14, 'D'},
    {220, "Encargo - Descrição", 30, 'E'},
    {221, "Títulos da Nota", 30, 'E'},
    {222, "Item da Nota", 12, 'E'},
    {301, "Carteira", 10, 'E'},
    {302, "Portador", 8, 'E'},
    {303, "Cobrança", 8, 'E'},
    {304, "Início Multa", 10, 'C'},
    {305, "Nome da Carteira", 30, 'E'},
    {306, "Nome do Portador", 30, 'E'},
    {307, "Desc. Condicional", 12, 'D'},
    {308, "Taxa de Juros", 10, 'D'},
    {309, "Multa", 10, 'D'},
    {310, "Período Juros", 4, 'C'},
    {311, "Validade Desconto", 10, 'C'},
    {312, "Tipo de Cobrança", 20, 'E'},
    {313, "Valor Juros", 14, 'D', true},
    {314, "Valor Desc. Condicional", 14, 'D', true},
    {315, "Valor Multa", 14, 'D', true},
    {316, "Conta Contábil do Banco", 20, 'E'},
    {317, "Conta Bancária", 30, 'E'},
    {318, "Valor 1", 14, 'D'},
    {319, "Valor 2", 14, 'D'},
    {320, "Vendedor", 30, 'E'},
    {321, "% Vendedor", 8, 'D'},
    {401, "Classificação", 16, 'E'},
    {402, "Classificação Gerencial", 16, 'E'},
    {403, "Conta", 12, 'E'},
    {404, "Conta Gerencial", 12, 'E'},
    {405, "Nome da Conta", 30, 'E'},
    {406, "Nome da Conta Gerencial", 30, 'E'},
    {407, "Valor Contábil", 14, 'D', true},
    {408, "Valor Gerencial", 14, 'D', true},
    {409, "Hist. Contábil", 6, 'E'},
    {410, "Filial Contábil", 6, 'D'},
    {411, "Histórico Contábil", 40, 'E'},
    {412, "Nome da Filial Contábil", 30, 'E'},
    {501, "Agência", 12, 'E'},
    {502, "Observação", 40, 'E'},
    {503, "Bairro", 20, 'E'},
    {504, "Banco", 8, 'E'},
    {505, "Dados Bancários", 30, 'E'},
    {506, "Número", 6, 'D'},
    {507, "CEP", 10, 'E'},
    {508, "Data", 10, 'C'},
    {509, "Chave", 12, 'E'},
    {510, "Complemento", 20, 'E'},
    {511, "Conta Corrente", 16, 'E'},
    {512, "CPF/CNPJ", 20, 'E'},
    {513, "Data de Cadastro", 10, 'C'},
    {514, "E-mail", 30, 'E'},
    {515, "Vinculado", 20, 'E'},
    {516, "Endereço", 30, 'E'},
    {517, "UF", 4, 'C'},
    {518, "Texto 1", 30, 'E'},
    {519, "Complemento 1", 30, 'E'},
    {520, "Complemento 2", 30, 'E'},
    {521, "Complemento 3", 30, 'E'},
    {522, "Complemento 4", 30, 'E'},
    {523, "Município", 24, 'E'},
    {524, "Cliente/Fornecedor", 30, 'E'},
    {525, "Fantasia", 20, 'E'},
    {526, "Código", 6, 'D'},
    {527, "Contato", 20, 'E'},
    {528, "Município de Cobrança", 24, 'E'},
    {529, "Texto 2", 30, 'E'},
    {530, "Texto 3", 30, 'E'},
    {531, "Texto 4", 30, 'E'},
    {532, "Vínculo", 20, 'E'},
    {533, "Telefone", 16, 'E'},
    {534, "Transportadora", 20, 'E'},
    {535, "Limite de Crédito", 14, 'D'},
    {536, "Categoria 1", 20, 'E'},
    {537, "Categoria 2", 20, 'E'},
    {538, "Categoria 3", 20, 'E'},
    {539, "Pessoa", 9, 'C'},
    {540, "Fax", 16, 'E'},
    {541, "Código do Cadastro", 16, 'E'},
    {542, "Situação", 8, 'C'},
    {543, "Inscrição", 20, 'E'},
    {544, "Obs. do Cadastro", 4, 'E'},
    {545, "Texto 5", 30, 'E'},
    {601, "Marca", 4, 'C'},
    {602, "Baixa", 12, 'E'},
    {603, "Filial da Baixa", 6, 'D'},
    {604, "Forma", 8, 'E'},
    {605, "Conta da Baixa", 30, 'E'},
    {606, "Data Marcada", 10, 'C'},
    {607, "Data Baixa", 10, 'C'},
    {608, "Despesa Cobrança", 14, 'D', true},
    {609, "Despesas Cartoriais", 14, 'D', true},
    {610, "Dias de Atraso", 6, 'D'},
    {611, "Disponibilidade", 10, 'C'},
    {612, "Forma de Pagamento", 20, 'E'},
    {613, "Mês Baixa", 7, 'C'},
    {614, "Texto da Baixa", 14, 'E'},
    {615, "Nome da Filial da Baixa", 30, 'E'},
    {616, "Número da Baixa", 16, 'E'},
    {617, "Marca Inversa", 4, 'C'},
    {618, "Abatimentos", 14, 'D', true},
    {619, "Adiantamento", 14, 'D', true},
    {620, "Valor Baixado", 14, 'D', true},
    {621, "Comissão", 14, 'D', true},
    {622, "Desconto a Conceder", 14, 'D', true},
    {623, "Desconto", 14, 'D', true},
    {624, "Devoluções", 14, 'D', true},
    {625, "Juros a Cobrar", 14, 'D', true},
    {626, "Juros", 14, 'D', true},
    {627, "Multa a Cobrar", 14, 'D', true},
    {628, "Multa", 14, 'D', true},
    {629, "Variação Cambial", 14, 'D', true},
    {630, "Variação Monetária", 14, 'D', true},
    {631, "Vcto. Pagto", 10, 'C'},
    {632, "Saldo", 14, 'D', true},
    {633, "Valor Líquido", 14, 'D', true},
    {634, "Atraso Autorizado", 6, 'D'},
    {635, "Grade da Baixa", 10, 'E'},
    {636, "Referência", 10, 'D'},
    {637, "Inadimplência", 14, 'D', true},
    {638, "Retenções", 14, 'D', true},
    {639, "Texto da Ocorrência", 30, 'E'},
    {640, "Base Substituta", 14, 'D'},
    {641, "Retenção COFINS", 14, 'D', true},
    {642, "Retenção CSLL", 14, 'D', true},
    {643, "Outras Retenções", 14, 'D', true},
    {644, "Retenção PIS/COFINS/CSLL", 14, 'D', true},
    {645, "Retenção PIS", 14, 'D', true},
    {646, "Recibo", 8, 'D'},
    {647, "Outros Valores 1", 14, 'D', true},
    {648, "Outros Valores 2", 14, 'D', true},
    {649, "Retenção IRRF", 14, 'D', true},
    {650, "Taxa Administrativa", 14, 'D', true},
    {651, "Nome da Conta da Baixa", 30, 'E'},
    {652, "Dia", 4, 'C'},
};

// Guards both public functions below, so the two always agree on which codes are movement layouts.
// The comparison is exact: "mre" does not match, and the caller must pass capitals.
bool EhMovimento(std::string_view codigo) { return codigo == "MRE" || codigo == "MPA"; }

// The group of fields a field belongs to, as a heading names it.
std::string GrupoDoCampo(WORD campo, std::string_view codigo) {
  // Integer division keeps only the hundreds: 526 / 100 is 5, the person's group, named
  // "Fornecedor" for "MPA" and otherwise "Cliente". A number outside 100 to 699 has no named group
  // and returns its own digits, so 701 gives "701" and its caption can still be told from the
  // others.
  switch (campo / 100) {
    case 1: return "Título";
    case 2: return "Origem";
    case 3: return "Cobrança";
    case 4: return "Classificação";
    case 5: return codigo == "MPA" ? "Fornecedor" : "Cliente";
    case 6: return "Baixa";
    default: return std::to_string(campo);
  }
}

std::map<std::string, int> ContaTitulos(const Leiaute& leiaute) {
  // Captions are matched exactly, so a difference in case or spacing makes two entries. A caption
  // met for the first time starts from the zero that operator[] inserts, and each caption in the
  // layout therefore ends with a count of at least 1.
  std::map<std::string, int> vezes;
  for (const CampoLeiaute& campo : leiaute.campos) ++vezes[campo.titulo];
  return vezes;
}

// The caption with `sufixo`, cut before it where the whole would not fit.
void Acrescenta(std::string& titulo, const std::string& sufixo) {
  // The suffix is what makes the caption unique, so the caption gives way and the suffix stays
  // whole. If the limit were 20, "Outros Valores 1" (16) with " (Baixa)" (8) would come to 24; the
  // caption is cut to 12 and the result is "Outros Valor (Baixa)", exactly 20. The suffix must not
  // be longer than the limit, because the subtraction is unsigned and would wrap around.
  if (titulo.size() + sufixo.size() > TAMANHO_MAXIMO_TITULO) titulo.resize(TAMANHO_MAXIMO_TITULO - sufixo.size());
  titulo += sufixo;
}

}  // namespace

// Works in two passes over the captions, changing them in place: first the group is added to
// repeated captions, then the field number to those that still repeat. Captions that occur once
// are not touched, and neither the order of the fields nor their other settings change.
void QualificaTitulosRepetidos(std::string_view codigo, Leiaute& leiaute) {
  if (!EhMovimento(codigo)) return;
  // The counts are taken before any caption changes and stay fixed during the loop. Counting again
  // after each change would make the second "Código" look unique once the first had become "Código
  // (Título)", and it would be left without its group.
  const std::map<std::string, int> vezes = ContaTitulos(leiaute);
  // Each caption is looked up before its own change, so at() always finds the key. In the
  // receivables layout, field 108 "Data" becomes "Data (Título)" and field 508 "Data" becomes
  // "Data (Cliente)".
  for (CampoLeiaute& campo : leiaute.campos)
    if (vezes.at(campo.titulo) > 1) Acrescenta(campo.titulo, " (" + GrupoDoCampo(campo.campo, codigo) + ")");
  // Two fields of one group under one caption keep their numbers apart.
  const std::map<std::string, int> qualificados = ContaTitulos(leiaute);
  // This needs the new counts, since the first map knows only the captions as they were. If fields
  // 107 and 108 were both captioned "Data", the first pass would make both "Data (Título)" and
  // this one "Data (Título) 107" and "Data (Título) 108". The built-in table repeats captions only
  // across groups, so its layouts leave this pass unchanged; it matters for other layouts handed
  // to the function.
  for (CampoLeiaute& campo : leiaute.campos)
    if (qualificados.at(campo.titulo) > 1) Acrescenta(campo.titulo, std::string(1, ' ').append(std::to_string(campo.campo)));
}

// LeiautePadrao tries the builders in turn, and the empty result for a foreign code is what lets
// it go on to the next one.
std::optional<Leiaute> LeiauteMovimento(std::string_view codigo) {
  if (!EhMovimento(codigo)) return std::nullopt;
  // Both codes share one table and differ here only in the title. The two flags switch on periodo
  // and filtros; the second must be given, as MontaLeiaute leaves filtros off by default.
  Leiaute leiaute = MontaLeiaute(
      codigo == "MRE" ? "Movimentação de Contas a Receber" : "Movimentação de Contas a Pagar", CAMPOS, true, true);
  // Has to follow the building, because it compares the captions of the whole layout. The code is
  // passed along since it decides between "Cliente" and "Fornecedor".
  QualificaTitulosRepetidos(codigo, leiaute);
  return leiaute;
}

// The fields of the commission lines, by the builder's field number.
#include <cstdlib>
#include <cstring>

#include "framework/Datas.h"
#include "framework/Juros.h"
#include "reportserver/core/TextoCampo.h"
#include "reportserver/receivables/CComissoes.h"
#include "reportserver/receivables/CRelComissaoRegistros.h"

namespace {

// The stored percentage, or the entry value's share of the title value.
CY Percentual(const tagREG_RECPAGPS& titulo, const tagREG_RECPAGPS& comissao)
{
  // A stored percentage of zero counts as none, and the percentage is then worked out from the two
  // values.
  const CY armazenado = PercentualComissao(comissao);
  return armazenado.int64 != 0 ? armazenado : CalculaPercentual(titulo.valorTitulo, comissao.valorTitulo, 2);
}

// The installment after the first "/" of a document number holding both
// "-" and "/"; else 0.
WORD ParcelaDoDocumento(const CString& documento)
{
  const int barra = documento.Find('/');
  // Both marks are needed: "123-4/2" gives 2, while "123/2", with no "-", gives 0.
  if (documento.Find('-') < 0 || barra < 0)
    return 0;
  // The conversion stops at the first character that is no digit, so "10-7/3/5" gives 3, and text
  // with no leading number gives 0.
  return static_cast<WORD>(std::atoi(documento.Mid(barra + 1)));
}

}  // namespace

// Looks the code up among the names already read and goes to the register only when it is not
// there, so fields 101 and 120 of one representative share a single successful read. After a
// failed read the texts come from whatever the record then holds, blank if it was left untouched.
CComissoes::NomesCadastro CComissoes::Nomes(LONG codigo)
{
  if (const auto lidos = m_nomes.find(codigo); lidos != m_nomes.end())
    return lidos->second;
  // Read here, not through the report's register cache: the two names are
  // all the lines need of the entry, and the whole record is 2.8 KB.
  QVCFRT cadastro{};
  HRESULT lido = InicializaCfrt();
  if (lido == S_OK) {
    // The code goes into the record before the read, which takes its key from there and fills the
    // same record.
    cadastro.numeroConta = codigo;
    lido = m_dadosCFRT.LeCFRT(&cadastro);
  }
  NomesCadastro nomes{TextoCampo(cadastro.nome), TextoCampo(cadastro.codigoTexto)};
  if (lido == S_OK)
    m_nomes.emplace(codigo, nomes);
  return nomes;
}

// Adds the one value that belongs to the field number, and nothing for a number outside the list.
// Several fields fall back from the commercial document to the title's last invoice or to the
// title's own number.
void CComissoes::AdicionaCampo(WORD campo, const REG_LINHA_COMISSAO_NF& linha)
{
  const tagREG_RECPAGPS& titulo = linha.titulo;
  const tagREG_RECPAGPS& comissao = linha.comissao;
  const REG_DOCUMENTO_COMERCIAL& documento = linha.documento;
  const char tipo = TipoComissao(comissao);
  // A line without a document carries a zeroed record, so a zero number tells that none was found.
  const bool temDocumento = documento.numero != 0;
  switch (campo) {
    case 101: AdicionaString(Nomes(linha.lRepresentante).nome, 52, false, ""); break;
    // The invoice keeps its number as text, so it is converted here; with neither document nor
    // invoice the field gets 0.
    case 102: AdicionaString(Nomes(titulo.clienteFornecedor).nome, 52, false, ""); break;
    case 103: AdicionaLONG(temDocumento ? documento.numero : std::atoi(TextoCampo(linha.nota.numero)), false); break;
    case 104: AdicionaData(temDocumento ? documento.data : linha.nota.data, false); break;
    case 105: AdicionaValor(documento.valor, false); break;
    case 106: {
      const WORD parcela = documento.parcela != 0 ? documento.parcela : ParcelaDoDocumento(TextoCampo(titulo.numeroTitulo));
      AdicionaUSHORT(parcela, false);
      break;
    }
    case 107: AdicionaString(TextoCampo(titulo.numeroTitulo), 22, false, ""); break;
    case 108: AdicionaValor(titulo.valorTitulo, false); break;
    case 109: {
      CString texto;
      if (titulo.vencimento != 0) {
        char data[TAMANHO_TEXTO_DATA] = {};
        DataParaString(titulo.vencimento, data, FALSE);
        texto = data;
      } else {
        // A zero due date has no day to show, so the text is chosen by the title's calculation
        // state instead.
        texto = GetNomeVencimento(titulo.estadoCalculo);
      }
      AdicionaDataString(texto, 32, false);
      break;
    }
    case 110: AdicionaData(linha.baixa.dataBaixa, false); break;
    case 111: {
      // A title due by a rule record (2 and above) is never late.
      const WORD data = LeCampo<WORD>(&titulo, TITULO_DATA_252);
      // Due on day 100 with a date of 130 gives 30 days, and equal dates give 0. The last test
      // also keeps the WORD subtraction from wrapping when the due date is the later one.
      const bool atrasado = titulo.estadoCalculo <= 1 && titulo.vencimento != 0 && titulo.vencimento <= data;
      AdicionaUSHORT(atrasado ? static_cast<WORD>(data - titulo.vencimento) : 0, false);
      break;
    }
    case 112: AdicionaValor(titulo.valorBaixado, false); break;
    // Fields 113 and 114 split one entry value by commission type: the field of the other type
    // gets zero, as do both for a type that is neither.
    case 113: AdicionaValor(tipo == COMISSAO_FATURAMENTO ? comissao.valorTitulo : CY{}, false); break;
    case 114: AdicionaValor(tipo == COMISSAO_RECEBIMENTO ? comissao.valorTitulo : CY{}, false); break;
    case 115: {
      CY devolvido{};
      // CY holds scaled integers, so adding the raw values is exact.
      devolvido.int64 = titulo.devolucoes.int64 + titulo.abatimentos.int64;
      AdicionaValor(devolvido, false);
      break;
    }
    case 116: AdicionaData(linha.baixa.disponibilidade, false); break;
    case 117: AdicionaValor(tipo == COMISSAO_FATURAMENTO ? Percentual(titulo, comissao) : CY{}, false); break;
    case 118: AdicionaValor(tipo == COMISSAO_RECEBIMENTO ? Percentual(titulo, comissao) : CY{}, false); break;
    case 119: AdicionaValor(linha.vComissaoDevolucoes, false); break;
    case 120: AdicionaString(Nomes(linha.lRepresentante).codigoTexto, 32, false, ""); break;
    default: break;
  }
}
